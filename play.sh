#!/usr/bin/env bash
# Installs what a player needs (Debian packages), builds the game, and starts it:
#   ./play.sh [ARGS]          build/skyborne ARGS
# With no display it says so and runs the headless demo instead, on a scratch data
# directory (your saved progress is never touched by the demo).
# ./play.sh --web [PORT] builds the browser version and serves it instead.
set -euo pipefail
cd "$(dirname "$0")"

# ./play.sh --web [PORT]: builds the browser version and serves it on this machine
# (127.0.0.1; SKY_WEB_HOST=0.0.0.0 lets a phone on the same network open it).
if [ "${1:-}" = "--web" ]; then
  scripts/web-build.sh
  exec node tests/web/serve.js build-web/site "${2:-8080}" "${SKY_WEB_HOST:-127.0.0.1}"
fi

source scripts/deps.sh
sky_install_deps player

if [ ! -f build/build.ninja ]; then
  echo "skyborne: configuring the build (cmake --preset default)" >&2
  cmake --preset default >/dev/null
fi
echo "skyborne: building the game (cmake --build --preset default --target skyborne)" >&2
cmake --build --preset default -j "$(nproc)" --target skyborne

args=("$@")
headless=0
for a in "${args[@]}"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "skyborne: no display found; running the headless demo instead (data in $scratch)" >&2
  build/skyborne --headless --demo --data-dir "$scratch" "${args[@]}"
  exit $?
fi
exec build/skyborne "${args[@]}"
