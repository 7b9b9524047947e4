#!/usr/bin/env bash
# Builds the Debian package of a build and checks what a desktop needs from it: the
# binary, content, menu entry, icon and man page under /usr, and the libraries and
# the font among its dependencies.
#   package_deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "package_deb: $*" >&2; exit 1; }
(cd "$build" && cpack -B "$out" >"$out/cpack.txt" 2>&1) || { cat "$out/cpack.txt" >&2; fail "cpack failed"; }
deb=$(ls "$out"/skyborne_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"
depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-dejavu-core libgl1 libsdl2 libopenal1 libsqlite3 libbullet libepoxy; do
  [[ "$depends" == *"$need"* ]] || fail "Depends lacks $need: $depends"
done
files=$(dpkg-deb -c "$deb")
for file in ./usr/bin/skyborne ./usr/share/applications/skyborne.desktop ./usr/share/metainfo/skyborne.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/skyborne.png ./usr/share/man/man6/skyborne.6 \
            ./usr/share/skyborne/content/aircraft.json; do
  grep -qF " $file" <<<"$files" || fail "the package lacks $file"
done
echo "package_deb: $(basename "$deb"): Depends: $depends"
