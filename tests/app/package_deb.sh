#!/usr/bin/env bash
# Builds the Debian package of a build and checks it as a packager would: the files
# where Debian's games keep them, the dependencies, lintian with no error or warning,
# the AppStream metainfo and the desktop entry valid, no build or checkout path in
# any installed file, and the same bytes when it is made twice (its dates come from
# the commit).
#   package_deb.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd -P) build=$(cd "$2" && pwd -P)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "package_deb: $*" >&2; exit 1; }

SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 1798156800)
export SOURCE_DATE_EPOCH
make_deb() {
  (cd "$build" && cpack -B "$1" >"$1.txt" 2>&1) || { cat "$1.txt" >&2; fail "cpack failed"; }
  ls "$1"/skyborne_*.deb 2>/dev/null | head -n 1
}
deb=$(make_deb "$out/one")
[ -n "$deb" ] || fail "no package was made"
again=$(make_deb "$out/two")
cmp -s "$deb" "$again" || fail "two packages of one build differ"

depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-dejavu-core libgl1 xdg-utils libsdl2 libopenal1 libsqlite3 libbullet libepoxy; do
  [[ "$depends" == *"$need"* ]] || fail "Depends lacks $need: $depends"
done
[[ "$(dpkg-deb -f "$deb" Maintainer)" != *localhost* ]] || fail "the maintainer's address is at localhost"
files=$(dpkg-deb -c "$deb")
for file in ./usr/games/skyborne ./usr/share/applications/org.example.skyborne.desktop \
            ./usr/share/metainfo/org.example.skyborne.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/skyborne.png \
            ./usr/share/man/man6/skyborne.6.gz ./usr/share/doc/skyborne/copyright ./usr/share/doc/skyborne/changelog.gz \
            ./usr/share/games/skyborne/content/aircraft.json; do
  grep -qF " $file" <<<"$files" || fail "the package lacks $file"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
if leaks=$(grep -rlF -e "$source_dir" -e "$build" "$root"); then
  fail "installed files name the build's folders: $leaks"
fi
gzip -t "$root/usr/share/man/man6/skyborne.6.gz" "$root/usr/share/doc/skyborne/changelog.gz" ||
  fail "a compressed file does not read"
# The checkers come with ./test.sh's packages; a machine without one says so.
have() { command -v "$1" >/dev/null || { echo "package_deb: $1 is not installed: its check is skipped"; false; }; }
if have appstreamcli; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.skyborne.metainfo.xml" >"$out/appstream.txt" 2>&1 ||
    { cat "$out/appstream.txt" >&2; fail "appstreamcli validate failed"; }
fi
if have desktop-file-validate; then
  desktop=$(desktop-file-validate "$root/usr/share/applications/org.example.skyborne.desktop" 2>&1) &&
    [ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
fi
if have lintian; then
  # Info tags are listed in the README with the reason each stays.
  lintian --pedantic --no-tag-display-limit "$deb" >"$out/lintian.txt" 2>&1 || true
  if grep -E "^[EW]:" "$out/lintian.txt" >&2; then fail "lintian reports errors or warnings"; fi
  grep -E "^(I|P):" "$out/lintian.txt" || true
fi
echo "package_deb: $(basename "$deb"): Depends: $depends"
