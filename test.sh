#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh           optimised build with debug info (build/)
#   ./test.sh --asan    address and undefined-behaviour sanitizers (build-asan/)
# SKY_SOAK=1 also runs the long soak rounds.
# SKY_WEB=1 also builds the browser version and plays it in headless Chromium (default
# run only; from a clean machine it adds several minutes: the libraries' builds).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
sky_install_deps test

preset=default
[ "${1:-}" = "--asan" ] && preset=asan
dir=build
[ "$preset" = asan ] && dir=build-asan
jobs=$(nproc)

if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -j "$jobs"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=$?
if [ "$preset" = default ] && [ "${SKY_WEB:-0}" = 1 ]; then
  scripts/web-build.sh --test || status=1
fi
# The format of what changed: 1 names the files that differ and fails the run; 2 (no
# clang-format, or a clone without the base commit) says why and checks nothing.
format_status=0
tools/check_format.sh || format_status=$?
[ "$format_status" -eq 1 ] && status=1
exit "$status"
