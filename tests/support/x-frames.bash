# Sourced by the X tests: where the window manager's frames are, and whether two overlap.

# frame WINDOW: "x y width height" of the window manager's frame around it.
frame() {
  local x y width height left right top bottom
  eval "$(xwininfo -id "$1" | sed -n 's/ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p;
    s/ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p; s/ *Width: *\([0-9]*\)/width=\1/p; s/ *Height: *\([0-9]*\)/height=\1/p')"
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - ${left:-0})) $((y - ${top:-0})) $((width + ${left:-0} + ${right:-0})) $((height + ${top:-0} + ${bottom:-0}))"
}

# overlap "x y w h" "x y w h": true when the two rectangles share any pixel.
overlap() {
  local a=($1) b=($2)
  ((a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3]))
}

# on_screen "x y w h": true when the rectangle lies wholly on the X screen.
on_screen() {
  local f=($1) screen_width screen_height
  read -r screen_width screen_height < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
  ((f[0] >= 0 && f[1] >= 0 && f[0] + f[2] <= screen_width && f[1] + f[3] <= screen_height))
}
