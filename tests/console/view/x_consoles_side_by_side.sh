#!/bin/bash
# x_consoles_side_by_side.sh QUELLART-CONSOLE [MAIN-WINDOW-FRAME]
# Under a window manager, two consoles opened one after the other beside the main window's frame
# (in device-independent pixels, "x,y,width,height"; 0,0,300,200 unless given): their frames, as
# the window manager draws them, stay on the screen and cover neither each other nor the main
# window, at the scale QT_SCALE_FACTOR asks for. Offscreen there is no frame to get wrong.
set -u
console=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=xcb
export QUELLART_MAIN_WINDOW_FRAME=${2:-0,0,300,200}
# The frames xwininfo reports are in the screen's pixels.
scale=${QT_SCALE_FACTOR:-1}
main=()
for value in ${QUELLART_MAIN_WINDOW_FRAME//,/ }; do main+=($((value * scale))); done

source "$(dirname "$0")/../../support/x-frames.bash"

frames=()
measured=()
for board in 1 2; do
  "$console" /bin/sh -c "echo board $board; exec /bin/sleep 15" >/dev/null 2>&1 &
  pids+=($!)
  window=
  for _ in $(seq 100); do
    # The new console is the one not measured yet: xdotool lists the windows in no set order.
    window=$(xdotool search --onlyvisible --name '^stm32flash' 2>/dev/null | grep -vxF -f <(printf '%s\n' "${measured[@]}" 0) | head -n 1)
    [[ -n $window ]] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "console $board did not show"
  measured+=("$window")
  # The console settles where it was placed once the frame is known.
  sleep 1
  frames+=("$(frame "$window")")
done

for i in 0 1; do
  echo "console $((i + 1)) frame: ${frames[i]}"
  on_screen "${frames[i]}" || fail "console $((i + 1)) sticks out of the screen: ${frames[i]}"
  overlap "${frames[i]}" "${main[*]}" && fail "console $((i + 1)) covers the main window: ${frames[i]}"
done
overlap "${frames[0]}" "${frames[1]}" && fail "the consoles cover each other: ${frames[0]} and ${frames[1]}"
echo "PASS"
