#!/bin/bash
# wayland_line_window.sh QUELLART-LINE
# quellart-line as a native Wayland client of a private headless Weston: it names its window
# "Quellart Line", and the window shows: its surface gets a buffer, which Weston draws. Read from
# Weston's own record of the protocol (weston-debug proto), so that what is checked is what the
# compositor was told. Run it through tests/support/wayland-session, which starts Weston with --debug.
set -u
line=$1
command -v weston-debug >/dev/null || { echo "skipped: weston-debug is not installed"; exit 77; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [[ -s $work/line.log ]] && cat "$work/line.log" >&2; exit 1; }
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}

weston-debug -o "$work/protocol" proto &
pids+=($!)
wait_until 10 test -e "$work/protocol" || fail "weston-debug did not start"
XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config "$line" --bench-log "$work/bench.csv" >"$work/line.log" 2>&1 &
line_pid=$!
pids+=("$line_pid")
# Weston's shell draws surfaces of its own: the client that titled the window is the one whose
# buffer counts.
# Debian 13's Weston adds the client's process id after its address: "client 0x... (PID 42) rq".
client() { sed -n 's/.* client \(0x[0-9a-f]*\) \((PID [0-9]*) \)\{0,1\}rq xdg_toplevel@[0-9]*\.set_title("Quellart Line")$/\1/p' "$work/protocol" | head -n 1; }
titled() { [[ -n $(client) ]]; }
drawn() { grep -Eq " client $(client) (\(PID [0-9]+\) )?rq wl_surface@[0-9]+\.attach\(wl_buffer@[0-9]+" "$work/protocol"; }
wait_until 30 titled || fail "no window titled \"Quellart Line\" reached Weston"
wait_until 30 drawn || fail "the window was never given anything to show"
kill -0 "$line_pid" 2>/dev/null || fail "quellart-line ended"
echo "PASS: quellart-line shows its window, \"Quellart Line\", on Wayland"
