#!/bin/bash
# x_quiet_start.sh QUELLART QUELLART_CONSOLE: started as from a plain terminal, without
# XDG_RUNTIME_DIR, on a system whose font configuration knows no font at all (so neither the design
# font nor a stand-in), the window shows and the console runs a tool to its end, and neither prints
# a word. Run it through tests/support/x-session.
set -u
app=$(realpath "$1")
console=$(realpath "$2")
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }

work=$(mktemp -d)
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/no-fonts" "$work/tmp"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$work/no-fonts</dir>
  <cachedir>$work/font-cache</cachedir>
</fontconfig>
CONF
cat >"$work/stm32flash" <<'TOOL'
#!/bin/sh
echo "stm32flash 0.7"
TOOL
chmod +x "$work/stm32flash"
# The temporary folder is the test's own, so that the runtime folder made there is too.
plain_terminal=(env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" FONTCONFIG_FILE="$work/fonts.conf")

"${plain_terminal[@]}" "$app" 2>"$work/app.err" &
app_pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null || fail "the window did not show"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
[[ -s "$work/app.err" ]] && fail "quellart printed: $(cat "$work/app.err")"

"${plain_terminal[@]}" QUELLART_CONSOLE_EXIT_WHEN_DONE=1 XDG_STATE_HOME="$work/state" \
  timeout 30 "$console" "$work/stm32flash" 2>"$work/console.err"
status=$?
(( status == 0 )) || fail "the console ended with $status: $(cat "$work/console.err")"
[[ -s "$work/console.err" ]] && fail "the console printed: $(cat "$work/console.err")"
echo "PASS: quiet without XDG_RUNTIME_DIR and without fonts"
