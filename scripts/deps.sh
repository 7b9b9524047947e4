#!/usr/bin/env bash
# Installs the Debian packages Skyborne needs, when any is missing. Sourced by
# play.sh (what a player needs to build and run the game) and test.sh (that and the
# test, lint, packaging and recording tools); safe to run again (it only looks when
# all are there).
set -euo pipefail

# Building and running the game.
SKY_PLAYER_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev libbullet-dev
  libsdl2-dev libimgui-dev libepoxy-dev libopenal-dev fonts-dejavu-core
  libgl1-mesa-dri espeak-ng xdg-utils
)
# Testing, linting, packaging and recording, on top of the player's set.
SKY_TEST_PACKAGES=(
  ccache lld libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libegl-mesa0 mesa-utils sox xdotool
  dpkg-dev lintian appstream desktop-file-utils man-db clang-format clang-tidy
)

# sky_missing_packages PACKAGE...: those not installed.
sky_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# sky_install_deps [player|test]: the player's set, or (the default) everything.
sky_install_deps() {
  local wanted=("${SKY_PLAYER_PACKAGES[@]}")
  [ "${1:-test}" = test ] && wanted+=("${SKY_TEST_PACKAGES[@]}")
  local missing
  missing=$(sky_missing_packages "${wanted[@]}")
  [ -z "$missing" ] && return 0
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    run=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run=(sudo -n)
  else
    echo "skyborne: missing Debian packages ($missing); run as root or with passwordless sudo to install them: apt-get install $missing" >&2
    return 1
  fi
  echo "skyborne: installing $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  echo "skyborne: reading the package lists (apt-get update)" >&2
  "${run[@]}" apt-get update -q >/dev/null
  # shellcheck disable=SC2086
  "${run[@]}" apt-get install -y -q --no-install-recommends $missing
}
