#!/bin/bash
# x_console_raise.sh QUELLART-CONSOLE RAISE-CONSOLE
# Under a window manager, with "start consoles minimised" chosen in Quellart's settings: two consoles
# start minimised, and neither takes a place among the consoles' places. A request from the line
# view (RAISE-CONSOLE, which does what its rows do) brings the first back: shown, on top of every
# other window, active, and placed. A request for the second then brings it on top of the first.
# Run it through tests/support/x-session --window-manager.
set -u
console=$1
raise=$2
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }
work=$(mktemp -d)
relays=()
cleanup() {
  for pid in "${relays[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
mkdir -p "$work/config/quellart"
printf '[consoles]\nstart-minimised=true\n' >"$work/config/quellart/quellart.conf"

# The window of the console whose relay is $1, once the window manager has it.
console_window() {
  local view
  view=$(pgrep -P "$1" -f quellart-console-view) || return 1
  xdotool search --pid "$view" 2>/dev/null | head -n 1
}
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
is_iconic() { [[ "$(wm_state "$1")" == Iconic ]]; }
is_normal() { [[ "$(wm_state "$1")" == Normal ]]; }
hex() { printf '0x%x' "$1"; }
# The window on top of all others the window manager stacks, and the active one.
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*[ ,]\(0x[0-9a-f]*\)$/\1/'; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.* \(0x[0-9a-f]*\).*/\1/'; }
is_top_and_active() { [[ "$(topmost)" == "$(hex "$1")" && "$(active)" == "$(hex "$1")" ]]; }
# The consoles' places, one file each, named by the window's process id.
places() { find "$work/runtime/quellart-consoles" -maxdepth 1 -regex '.*/[0-9]+' 2>/dev/null | wc -l; }

windows=()
for board in 1 2; do
  "$console" /bin/sh -c "echo board $board; exec /bin/sleep 60" /dev/ttyQUELLART$board >/dev/null 2>&1 &
  relays+=($!)
  window=
  for _ in $(seq 100); do
    window=$(console_window "${relays[-1]}") && [[ -n $window ]] && is_iconic "$window" && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "console $board has no window"
  is_iconic "$window" || fail "console $board did not start minimised: $(wm_state "$window")"
  windows+=("$window")
done
wait_until 10 test -S "$work/runtime/quellart-line/consoles/ttyQUELLART2" || fail "console 2 does not listen"
(( $(places) == 0 )) || fail "minimised consoles took $(places) places"

"$raise" "$work/runtime" /dev/ttyQUELLART1 || fail "console 1 did not take the request"
wait_until 10 is_normal "${windows[0]}" || fail "console 1 is still $(wm_state "${windows[0]}")"
wait_until 10 is_top_and_active "${windows[0]}" ||
  fail "console 1 is not on top and active: top $(topmost), active $(active), console 1 $(hex "${windows[0]}")"
wait_until 5 test "$(places)" -eq 1 || fail "console 1, shown, has no place"
is_iconic "${windows[1]}" || fail "console 2 came up as well"

"$raise" "$work/runtime" /dev/ttyQUELLART2 || fail "console 2 did not take the request"
wait_until 10 is_top_and_active "${windows[1]}" ||
  fail "console 2 is not on top and active: top $(topmost), active $(active), console 2 $(hex "${windows[1]}")"
"$raise" "$work/runtime" /dev/ttyQUELLART1 || fail "console 1 did not take the second request"
wait_until 10 is_top_and_active "${windows[0]}" || fail "console 1 did not come back on top of console 2"
"$raise" "$work/runtime" /dev/ttyQUELLART3 && fail "a port without a console took a request"
echo "PASS: minimised consoles took no place; each came up on top and active when asked"
