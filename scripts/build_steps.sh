# The steps ./run and ./test share (sourced, not run): the number of build jobs and a build that
# shows its progress, and says nothing when there is nothing to build.

# ardv_take_jobs N: sets `jobs` to N after checking it is a whole number above zero.
ardv_take_jobs() {
  if ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "$(basename "$0"): the number of jobs must be a whole number above zero, not '$1'" >&2
    exit 2
  fi
  jobs=$1
}

# The jobs default to ARDV_JOBS, else to every core; `-j N` on the command line wins over both.
ardv_take_jobs "${ARDV_JOBS:-$(nproc)}"

# ardv_build BUILD_DIR CONFIGURE_ARGS... -- TARGETS...: configures BUILD_DIR when it has not been
# configured yet, then builds the targets (all with none) with `jobs` jobs and the build tool's own
# progress lines; silent when everything is up to date.
ardv_build() {
  local build=$1
  shift
  local configure=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  for t in "$@"; do targets+=(--target "$t"); done
  local me
  me=$(basename "$0")
  if [ ! -f "$build/build.ninja" ]; then
    echo "$me: first build in $build/: this takes a few minutes (about 5 on 8 cores, longer on fewer);"
    echo "$me: $jobs jobs at a time (limit them with -j N or ARDV_JOBS=N)"
    cmake -S . -B "$build" -G Ninja "${configure[@]}" >/dev/null
  elif [ ${#configure[@]} -gt 0 ]; then
    # Options the caller needs that an earlier configuration of the folder lacks.
    local option missing=0
    for option in "${configure[@]}"; do
      grep -qx -- "${option#-D}" <(sed -n 's/^\([A-Z_]*\):[A-Z]*=/\1=/p' "$build/CMakeCache.txt") || missing=1
    done
    [ $missing -eq 0 ] || cmake -S . -B "$build" "${configure[@]}" >/dev/null
  fi
  # The build tool's lines as they come (one per step, "[12/480] Building ..."), headed by one of
  # ours once there is something to build; its check of the source folders and its "no work to
  # do" are not shown.
  cmake --build "$build" -j "$jobs" "${targets[@]}" |
    awk -v head="$me: building in $build/ with $jobs jobs" '
      /Re-checking globbed directories|^ninja: no work to do/ { next }
      !said { print head; said = 1 }
      { print; fflush() }'
}
