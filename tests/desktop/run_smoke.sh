#!/usr/bin/env bash
# The desktop smoke test: the real binary in a real (virtual) X server.
#   run_smoke.sh SKYBORNE SHOWCASE FRAME_CHECK SCRIPT
# Exits 77 (skipped) only when no X server can be started here.
set -u
game=$1 showcase=$2 check=$3 script=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0  # Mesa and libdbus leak by design in windowed runs
export ALSOFT_DRIVERS=null          # a silent sound device, so the audio path runs too

if ! command -v xvfb-run >/dev/null; then
  echo "desktop smoke: skipped: xvfb-run is not installed (apt-get install xvfb xauth)"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true 2>"$dir/xvfb.txt"; then
  echo "desktop smoke: skipped: no X server can be started here: $(head -c 300 "$dir/xvfb.txt")"
  exit 77
fi

fail=0
# The script names its screenshots under $OUT; the language has no variables, so fill it in.
sed "s#\$OUT#$dir#g" "$script" >"$dir/smoke.sky"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$dir/data" --size=1024x600 --script "$dir/smoke.sky" \
  2>"$dir/game.txt"
rc=$?
cat "$dir/game.txt" >&2
if [ "$rc" -ne 0 ]; then echo "desktop smoke: the game's script exited $rc" >&2; fail=1; fi
# --size and the window's place are remembered for the next start.
prefs=$("$game" --print-prefs --data-dir "$dir/data")
for want in "WindowWidth = int 1024" "WindowHeight = int 600" "Fullscreen = int 0" "WindowX = int" "WindowY = int"; do
  grep -qF "$want" <<<"$prefs" || { echo "desktop smoke: the store lacks '$want' after a windowed run" >&2; fail=1; }
done

xvfb-run -a -s "-screen 0 1280x720x24" "$showcase" "$dir" 2>"$dir/showcase.txt"
rc=$?
grep -v '^\[info\]' "$dir/showcase.txt" >&2
if [ "$rc" -ne 0 ]; then echo "desktop smoke: the showcase exited $rc" >&2; fail=1; fi

for log in "$dir/game.txt" "$dir/showcase.txt"; do
  if grep -q '^\[error\]' "$log"; then
    echo "desktop smoke: error lines in the log:" >&2
    grep '^\[error\]' "$log" >&2
    fail=1
  fi
done

"$check" "$dir/boot.png" "$dir/menu.png" "$dir/hangar.png" "$dir/levels.png" "$dir/gameplay.png" "$dir/demo.png" "$dir/demo_secret.png" || fail=1
"$check" "$dir"/showcase_day.png "$dir"/showcase_night.png "$dir"/showcase_thunder.png "$dir"/showcase_space.png "$dir"/showcase_devtools.png || fail=1
[ "$fail" -eq 0 ] && echo "desktop smoke: passed"
exit "$fail"
