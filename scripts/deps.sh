#!/usr/bin/env bash
# Installs the Debian packages Skyborne builds, tests and runs with, when any is missing.
# Sourced by play.sh and test.sh; safe to run again (it only looks when all are there).
set -euo pipefail

SKY_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache lld
  libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev libbullet-dev
  libsdl2-dev libimgui-dev libepoxy-dev libopenal-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils sox xdotool espeak-ng
  dpkg-dev appstream desktop-file-utils clang-format clang-tidy
)

sky_missing_packages() {
  local missing=()
  for p in "${SKY_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

sky_install_deps() {
  local missing
  missing=$(sky_missing_packages)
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
  "${run[@]}" apt-get update -q >/dev/null
  # shellcheck disable=SC2086
  "${run[@]}" apt-get install -y -q --no-install-recommends $missing >/dev/null
}
