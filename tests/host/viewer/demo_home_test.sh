#!/usr/bin/env bash
# The demonstration as ./run starts it without a display, twice, under an empty home with no data
# or configuration folders set: both runs describe the plug-in and leave the pictures of the
# windows in out/, and nothing is left under the home but caches.
#   demo_home_test.sh DEMO VIEWER PLUGIN MODEL
set -euo pipefail
demo=$1 viewer=$2 plugin=$3 model=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/demo-home.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/cwd"
cd "$work/cwd"
for run in 1 2; do
  said=$(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" \
    "$demo" "$viewer" "$plugin" "$model" 2>&1)
  echo "$said"
  if ! grep -qF "description Search, group, filter and choose objects by name, type or property." <<<"$said"; then
    echo "run $run did not describe the plug-in" >&2
    exit 1
  fi
  pictures=$(find out -name '*.png' | wc -l)
  if [ "$pictures" -lt 4 ]; then
    echo "run $run left $pictures pictures in out/" >&2
    exit 1
  fi
done
left=$(cd "$work/home" && find . -path ./.cache -prune -o ! -type d -print)
if [ -n "$left" ]; then
  echo "the demonstration left files under the home:" >&2
  echo "$left" >&2
  exit 1
fi
