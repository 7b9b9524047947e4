#!/usr/bin/env bash
# Takes a frame of every screen (tools/every_screen_screenshots.sky) and keeps them
# at half size in docs/screens/ for the README's gallery; needs ImageMagick.
#   tools/screen_gallery.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screens}
command -v convert >/dev/null || { echo "screen_gallery.sh: needs ImageMagick's convert" >&2; exit 1; }
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
"$root/tools/screenshot.sh" "$frames" "$root/tools/every_screen_screenshots.sky"
mkdir -p "$out"
for frame in "$frames"/*.png; do
  convert "$frame" -resize 640x360 -strip "$out/$(basename "$frame")"
done
echo "screen_gallery.sh: $(ls "$frames" | wc -l) screens in $out" >&2
