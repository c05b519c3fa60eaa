#!/bin/bash
# x_select_file_then_port.sh QUELLART: as a person would, under a real X server with a window
# manager: Select File, type the name at a typing pace (so the name completer shows its list),
# Enter; then the main window must be the active one and the only window of ours on screen. Then
# click into the port box, type a port, untick the progress window and Write: the tool must
# receive that port and that file. Run it through tests/support/x-session --window-manager.
set -u
app=$(realpath "$1")
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }

work=$(mktemp -d)
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $* (on $DISPLAY, active: '$(active_name)'; log: $(cat "$work/log" 2>/dev/null))"; exit 1; }

# Polls until the command succeeds, for at most $1 seconds.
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
visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
# Counted anew on each try: the dialog's window may take a moment to be unmapped.
only_one_window_visible() { (( $(visible_windows) == 1 )); }

mkdir -p "$work/tools" "$work/files"
printf '\x01\x02' >"$work/files/firmware.bin"
printf '\x01\x02' >"$work/files/firmware-old.bin"
cat >"$work/tools/stm32flash" <<TOOL
#!/bin/sh
printf '%s\n' "\$@" >"$work/arguments.tmp" && mv "$work/arguments.tmp" "$work/arguments"
TOOL
chmod +x "$work/tools/stm32flash"

main="Quellart"
cd "$work/files" || exit 1
PATH="$work/tools:$PATH" QT_QPA_PLATFORM=xcb "$app" >"$work/log" 2>&1 &
app_pid=$!
# Where the window manager does not hand a new window the focus, the user clicks on it first.
if ! wait_until 5 is_active "$main"; then
  wait_until 15 xdotool search --onlyvisible --name "^$main\$" || fail "the main window never showed"
  xdotool search --onlyvisible --name "^$main\$" windowactivate 2>/dev/null
  wait_until 15 is_active "$main" || fail "the main window never became active"
fi
window=$(xdotool getactivewindow)

# Select File (105,22 122x25), then the dialog comes to the front. A click that lands while the
# window manager is still placing the window is lost, so click again until the dialog is there;
# further clicks on a window behind a modal dialog do nothing.
for attempt in 1 2 3 4; do
  xdotool mousemove --window "$window" 166 34 click 1
  wait_until 10 is_not_active "$main" && break
done
is_not_active "$main" || fail "no file dialog came up"
dialog=$(active_name)
xdotool type --delay 150 "firmware.bin"
xdotool key Return
wait_until 10 is_active "$main" || fail "after Enter in the file dialog, '$(active_name)' is active, not the main window"
wait_until 5 only_one_window_visible || fail "$(visible_windows) windows of ours are visible after the dialog '$dialog' closed"

# Untick the progress window (32,87), click into the port box (105,60) and type a port.
xdotool mousemove --window "$window" 40 95 click 1
xdotool mousemove --window "$window" 140 70 click 1
xdotool key ctrl+a
xdotool type --delay 100 "/dev/ttyQUELLART9"
# Write STM (24,22 75x59); the power-cycle notice comes first and Enter dismisses it.
xdotool mousemove --window "$window" 60 50 click 1
wait_until 20 is_not_active "$main" || fail "no power-cycle notice came up"
xdotool key Return
wait_until 20 test -f "$work/arguments" || fail "the tool never ran; log: $(cat "$work/log")"

expected=$(printf '%s\n' -v -w "$work/files/firmware.bin" -i rts,-rts /dev/ttyQUELLART9)
[[ "$(cat "$work/arguments")" == "$expected" ]] || fail "the tool received: $(tr '\n' ' ' <"$work/arguments")"
echo "PASS: file typed in the dialog, port typed in the box, both reached the tool"
