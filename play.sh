#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: ./play.sh [ARGS]
# With no display it says so and runs the headless demo instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
sky_install_deps

if [ ! -f build/build.ninja ]; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)" --target skyborne >/dev/null

args=("$@")
headless=0
for a in "${args[@]}"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "skyborne: no display found; running the headless demo instead" >&2
  exec build/skyborne --headless --demo "${args[@]}"
fi
exec build/skyborne "${args[@]}"
