#!/usr/bin/env bash
# Builds the browser version into build-web/site: the tools and libraries first
# (scripts/web-deps.sh, cached), then the game with the `web` preset.
#   scripts/web-build.sh            build
#   scripts/web-build.sh --test     build, then play it in headless Chromium (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
sky_install_deps
source scripts/web-deps.sh
sky_install_web_deps

jobs=$(($(nproc) < 6 ? $(nproc) : 6))
SKY_WEB_JOBS=$jobs sky_web_libs "$PWD/build-web/deps" >/dev/null
if [ ! -f build-web/build.ninja ]; then
    cmake --preset web >/dev/null
fi
cmake --build --preset web -j "$jobs" >/dev/null

if [ "${1:-}" = "--test" ]; then
    (cd tests/web && { [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund --silent; })
    mkdir -p build-web/screenshots
    node tests/web/browser_test.js build-web/site build-web/screenshots
fi
