#!/bin/bash
# x_bench_four_consoles.sh QUELLART
# A bench on a 1366x768 screen under a window manager: the main window, and four boards written from
# it one after the other in shown mode, each in a console of its own, all four running at once.
# Every frame, as the window manager draws it, lies wholly on the screen and covers no other.
# Run it through tests/support/x-session --window-manager with QUELLART_X_SCREEN=1366x768x24.
set -u
app=$(realpath "$1")
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }
source "$(dirname "$0")/../../support/x-frames.bash"

work=$(mktemp -d)
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  # The tools run while the hold is there; the consoles stay until the X server goes.
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $* (log: $(cat "$work/log" 2>/dev/null))"; exit 1; }

wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
is_active() { [[ "$(active_name)" == "$1" ]]; }
is_not_active() { local name; name=$(active_name) && [[ -n "$name" && "$name" != "$1" ]]; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; }

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
mkdir -p "$work/tools" "$work/files"
head -c 4096 /dev/zero >"$work/files/firmware.bin"
# A tool that says a little and then runs while the hold is there, so that the four consoles are
# open at once.
touch "$work/hold"
cat >"$work/tools/stm32flash" <<TOOL
#!/bin/sh
echo "stm32flash 0.7"
echo "Writing to \$6"
i=0
while [ -e "$work/hold" ] && [ \$i -lt 600 ]; do sleep 0.1; i=\$((i + 1)); done
TOOL
chmod +x "$work/tools/stm32flash"

main="Quellart"
cd "$work/files" || exit 1
PATH="$work/tools:$PATH" QT_QPA_PLATFORM=xcb "$app" >"$work/log" 2>&1 &
app_pid=$!
if ! wait_until 5 is_active "$main"; then
  timeout 15 xdotool search --sync --onlyvisible --name "^$main\$" windowactivate 2>/dev/null
  wait_until 15 is_active "$main" || fail "the main window never became active"
fi
window=$(xdotool getactivewindow)

# Select File (at 166,34 in the window), the name typed into the dialog, Enter.
for attempt in 1 2 3 4; do
  xdotool mousemove --window "$window" 166 34 click 1
  wait_until 10 is_not_active "$main" && break
done
is_not_active "$main" || fail "no file dialog came up"
xdotool type --delay 50 "firmware.bin"
xdotool key Return
wait_until 10 is_active "$main" || fail "the file dialog did not close"

consoles=()
for board in 1 2 3 4; do
  port=/dev/ttyQUELLART$board
  xdotool windowactivate --sync "$window" 2>/dev/null
  wait_until 10 is_active "$main" || fail "the main window did not come back before board $board"
  # The port box (at 140,70), its text replaced by the board's port; then Write STM (at 60,50) and
  # Enter on the power-cycle notice. A click lost while the window manager is busy is made again.
  xdotool mousemove --window "$window" 140 70 click 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$port"
  for attempt in 1 2 3; do
    xdotool mousemove --window "$window" 60 50 click 1
    wait_until 5 is_not_active "$main" && break
  done
  is_not_active "$main" || fail "Write showed no notice for board $board"
  xdotool key Return
  console=
  for _ in $(seq 200); do
    console=$(xdotool search --onlyvisible --name "^$port " 2>/dev/null | head -1)
    [[ -n $console ]] && framed "$console" && break
    sleep 0.1
  done
  [[ -n $console ]] || fail "no console came up for board $board"
  consoles+=("$console")
done
# Each console settles where it was placed once its frame is known.
sleep 1
for console in "${consoles[@]}"; do
  [[ "$(xdotool getwindowname "$console")" == *%* || "$(xdotool getwindowname "$console")" == *starting* ]] ||
    fail "a console had ended before all four were open: $(xdotool getwindowname "$console")"
done

names=("main window" "console 1" "console 2" "console 3" "console 4")
frames=("$(frame "$window")")
for console in "${consoles[@]}"; do frames+=("$(frame "$console")"); done
read -r screen < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*x[0-9]*\) .*/\1/p')
for i in "${!frames[@]}"; do
  echo "${names[i]} frame: ${frames[i]}"
  on_screen "${frames[i]}" || fail "${names[i]} sticks out of the $screen screen: ${frames[i]}"
  for ((j = 0; j < i; j++)); do
    overlap "${frames[i]}" "${frames[j]}" && fail "${names[i]} covers ${names[j]}: ${frames[i]} and ${frames[j]}"
  done
done
echo "PASS: the main window and four consoles, all on the $screen screen, none covering another"
