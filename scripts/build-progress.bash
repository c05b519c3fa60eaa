# Sourced by scripts/build and scripts/test: runs a build with its output in a log and shows how far
# it has come, so that a long first build never looks hung.

# Seconds of one core that a build from nothing takes (configuring included, without ccache),
# measured on a 2-core x86-64 machine; divided by the cores at hand, they give the first build's
# rough length before the build's own pace does.
declare -A first_build_core_seconds=([program]=80 [everything]=300 [sanitized]=450)

# fresh_generator BUILD_DIR: sets `generator` to the options that choose Ninja for a build folder
# that has none yet, where Ninja is installed: it counts its steps across all the targets asked for
# ("[12/80]"), and it starts building sooner. A configured folder keeps its generator.
fresh_generator() {
  generator=()
  [[ ! -f $1/CMakeCache.txt ]] && command -v ninja >/dev/null && generator=(-G Ninja)
  return 0
}

# first_build_estimate WHAT BUILD_DIR: says how long the build will take when BUILD_DIR holds no
# build yet. WHAT is one of the keys above.
first_build_estimate() {
  [[ -f $2/CMakeCache.txt ]] && return 0
  local cores seconds
  cores=$(nproc)
  seconds=$(( ${first_build_core_seconds[$1]} / cores ))
  echo "A first build takes about $seconds s on $cores idle cores (longer on a busy machine); later ones take seconds."
}

# build_with_progress LOG COMMAND...: runs COMMAND with its output appended to LOG. Shows how far the
# build tool has come ("[12/80]" from Ninja, "[ 42%]" from Make) as a percentage, with the time so
# far and, once a fifth is done, the time left at that pace (the first steps, the precompiled
# headers, are the slowest): rewritten on one line on a terminal, a line every 10 s otherwise.
# Returns COMMAND's status.
build_with_progress() {
  local log=$1
  shift
  "$@" >>"$log" 2>&1 &
  local build=$! started=$SECONDS percent=0 latest elapsed status said=$SECONDS line
  while kill -0 "$build" 2>/dev/null; do
    latest=$(tail -c 8192 "$log" | grep -o -E '^\[ *[0-9]+(%|/[0-9]+)\]' | tail -n 1 | tr -d '[] ')
    if [[ $latest == */* ]]; then
      percent=$((${latest%/*} * 100 / ${latest#*/}))
    elif [[ -n $latest ]]; then
      percent=${latest%\%}
    fi
    elapsed=$((SECONDS - started))
    line="Building: $percent % after $elapsed s"
    ((percent >= 20 && percent < 100)) && line+=", about $((elapsed * (100 - percent) / percent)) s left"
    if [[ -t 1 ]]; then
      printf '\r\033[K%s' "$line"
    elif ((SECONDS - said >= 10)); then
      echo "$line"
      said=$SECONDS
    fi
    sleep 1
  done
  wait "$build" && status=0 || status=$?
  [[ -t 1 ]] && printf '\r\033[K'
  return "$status"
}
