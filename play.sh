#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: ./play.sh [ARGS]
# ./play.sh --web [PORT] builds the browser version and serves it instead.
# With no display it says so and runs the headless demo instead.
set -euo pipefail
cd "$(dirname "$0")"

# ./play.sh --web [PORT]: builds the browser version and serves it on this machine
# (127.0.0.1; SKY_WEB_HOST=0.0.0.0 lets a phone on the same network open it).
if [ "${1:-}" = "--web" ]; then
  scripts/web-build.sh
  exec node tests/web/serve.js build-web/site "${2:-8080}" "${SKY_WEB_HOST:-127.0.0.1}"
fi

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
