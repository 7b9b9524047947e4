#!/usr/bin/env bash
# The game in a real (virtual) window loading level after level: the resident
# memory at the end may be at most 1.1 times what it was after the first 50 loads.
#   windowed_levels.sh SKYBORNE [LOADS]      (LOADS 500 by default)
# A soak: skipped (77) unless SKY_SOAK=1, or when no X server can be started.
set -u
[ "${SKY_SOAK:-}" = 1 ] || { echo "windowed soak: skipped (set SKY_SOAK=1)"; exit 77; }
command -v xvfb-run >/dev/null || { echo "windowed soak: skipped: no xvfb-run"; exit 77; }
game=$1
loads=${2:-500}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0

# Every level of every mode in turn, round after round (each level builds its own
# terrain and places); a screenshot marks the 50th load and the end.
content=$(cd "$(dirname "$0")/../../content/levels" && pwd)
counts=()
for file in freeflight career thunderstorm openworld space privateaircraft; do
  counts+=("$(grep -c '"instructions"' "$content/$file.json")")
done
{
  echo "set pref int FirstTimeKey 1"
  n=0 mode=1 level=0
  while [ "$n" -lt "$loads" ]; do
    echo "set pref int Mode $mode"
    echo "set pref int CurrentLevel $level"
    echo "load GamePlay"
    echo "frames 20"
    n=$((n + 1))
    level=$((level + 1))
    if [ "$level" -ge "${counts[$((mode - 1))]}" ]; then
      level=0
      mode=$((mode % 6 + 1))
    fi
    [ "$n" -eq 50 ] && echo "screenshot $dir/after50.png" && echo "frames 120"
  done
  echo "screenshot $dir/end.png"
  echo "frames 240"
} >"$dir/soak.sky"

xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$dir/data" --script "$dir/soak.sky" \
  >"$dir/out.txt" 2>"$dir/err.txt" &
runner=$!
rss() { # the game's resident set in kB (the newest skyborne under this runner)
  local pid
  pid=$(pgrep -n -f -- "--data-dir $dir/data" 2>/dev/null | head -1)
  [ -n "$pid" ] && awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null
}
rss50="" rssEnd="" peak=0
while kill -0 "$runner" 2>/dev/null; do
  now=$(rss)
  [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
  if [ -z "$rss50" ] && [ -f "$dir/after50.png" ]; then sleep 0.5; rss50=$(rss); fi
  if [ -z "$rssEnd" ] && [ -f "$dir/end.png" ]; then sleep 0.5; rssEnd=$(rss); fi
  sleep 0.2
done
wait "$runner"
rc=$?
grep '^\[error\]' "$dir/err.txt" | head -5 >&2
echo "windowed soak: $loads level loads, exit $rc, RSS after 50 loads ${rss50:-?} kB, at the end ${rssEnd:-?} kB, peak $peak kB"
[ "$rc" -eq 0 ] && [ -n "$rss50" ] && [ -n "$rssEnd" ] || exit 1
awk -v a="$rss50" -v b="$rssEnd" 'BEGIN { printf "windowed soak: end / after 50 = %.3f (at most 1.1)\n", b / a; exit !(b <= 1.1 * a) }'
