#!/usr/bin/env bash
# Runs the game in a virtual X server through an automation script and keeps the
# PNG frames the script takes.
#   tools/screenshot.sh [OUT_DIR [SCRIPT]]
# OUT_DIR defaults to docs/, SCRIPT to tools/screenshots.sky. The script runs from
# OUT_DIR, so `screenshot NAME.png` writes OUT_DIR/NAME.png. Builds the game first
# when build/skyborne is missing (set SKYBORNE to use another binary).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/docs}" && cd "${1:-$root/docs}" && pwd)
script=$(cd "$(dirname "${2:-$root/tools/screenshots.sky}")" && pwd)/$(basename "${2:-$root/tools/screenshots.sky}")
game=${SKYBORNE:-$root/build/skyborne}
if [ ! -x "$game" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target skyborne >/dev/null
fi
command -v xvfb-run >/dev/null || { echo "screenshot.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cd "$out"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --script "$script"
echo "screenshot.sh: frames in $out" >&2
