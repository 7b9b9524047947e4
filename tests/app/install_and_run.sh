#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that a desktop finds what it
# needs there, and plays the installed game headless through a script.
#   install_and_run.sh BUILD_DIR SCRIPT
set -euo pipefail
build=$1 script=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install_and_run: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in games/skyborne share/applications/org.example.skyborne.desktop \
            share/metainfo/org.example.skyborne.metainfo.xml share/man/man6/skyborne.6.gz \
            share/icons/hicolor/16x16/apps/skyborne.png share/icons/hicolor/256x256/apps/skyborne.png \
            share/games/skyborne/content/aircraft.json share/games/skyborne/content/menus \
            share/doc/skyborne/copyright share/doc/skyborne/changelog.gz; do
  [ -e "$prefix/$file" ] || fail "the install lacks $file"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.example.skyborne.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.example.skyborne.metainfo.xml" >"$prefix/appstream.txt" 2>&1 ||
    { grep -E "^E:" "$prefix/appstream.txt" >&2 && fail "the metainfo has errors"; }
fi
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$prefix/share/man/man6/skyborne.6.gz" 2>&1 | grep -q -- "--version" || fail "the man page does not read"
fi

version=$("$prefix/games/skyborne" --version)
[[ "$version" =~ ^skyborne\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$version'"

# The installed game plays from its own content, not the sources'.
env -u SKY_CONTENT_DIR "$prefix/games/skyborne" --headless --verbose --data-dir "$prefix/data" --script "$script" \
  2>"$prefix/stderr.txt" || { cat "$prefix/stderr.txt" >&2; fail "the installed game failed its script"; }
grep -qF "Content: reading $prefix/share/games/skyborne/content" "$prefix/stderr.txt" ||
  { grep "Content:" "$prefix/stderr.txt" >&2; fail "the installed game did not read its installed content"; }
echo "install_and_run: $version installed and played from $prefix"
