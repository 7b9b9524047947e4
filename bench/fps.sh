#!/usr/bin/env bash
# Frame rates in flight: one level of each of the six modes flown by the autopilot
# in a virtual X server (software GL at 1280x720), once on all cores and once pinned
# to two (taskset -c 0,1), one row a run:
#   fps, median and 95th percentile frame, frames over 33 / 100 ms, the longest frame
#   after the scene's first, draw calls and triangles a frame (mean and most), the
#   start-up to the first frame on screen, peak memory and processor time.
#   bench/fps.sh [CPUS...]      CPUS: taskset lists; default "all 0,1"
# SKYBORNE picks another binary, BENCH_SECONDS the length of a flight (15),
# BENCH_ROWS other levels ("MODE LEVEL,MODE LEVEL", levels from 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${SKYBORNE:-$root/build/skyborne}
seconds=${BENCH_SECONDS:-15}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
[ -x "$game" ] || { echo "bench/fps.sh: no game at $game (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "bench/fps.sh: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }
cpus=("$@")
[ ${#cpus[@]} -eq 0 ] && cpus=(all 0,1)
# mode level: free flight, career, thunderstorm, open world, space, private aircraft
IFS=, read -r -a rows <<<"${BENCH_ROWS:-1 0,2 5,3 2,4 0,5 0,6 0}"

# One flight; prints its row.
run() {
  local mode=$1 level=$2 pin=$3 data pinned=()
  [ "$pin" != all ] && pinned=(taskset -c "$pin")
  data=$(mktemp -d)
  cat >"$data/bench.sky" <<SKY
set pref int FirstTimeKey 1
set pref int Mode $mode
set pref int CurrentLevel $level
set pref int UnLockLevelsMode$mode $((level + 1))
set pref int UnLockLevels $((level + 1))
load GamePlay
wait 5
key Return tap
autopilot on
wait $seconds
SKY
  /usr/bin/time -v -o "$data/time" "${pinned[@]}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$data" --script "$data/bench.sky" >/dev/null 2>"$data/err" || true
  local rss user sys first line
  rss=$(awk -F': ' '/Maximum resident/ {print int($2 / 1024)}' "$data/time")
  user=$(awk -F': ' '/User time/ {print $2}' "$data/time")
  sys=$(awk -F': ' '/System time/ {print $2}' "$data/time")
  first=$(sed -n 's/.*first on screen after \([0-9.]*\) s.*/\1/p' "$data/frames.log" 2>/dev/null || true)
  line=$(grep "Frames in GamePlay" "$data/frames.log" 2>/dev/null || true)
  if [ -z "$line" ]; then
    printf '%-4s %-5s  no figures (see %s)\n' "$mode" "$pin" "$data/err"
    return
  fi
  # "..., 38.0 fps, median 24.4 ms, 95th percentile 42.5 ms, 205 over 33 ms, 1 over 100 ms,
  #  longest 104.5 ms (frame 29); draw calls 19 (most 22), triangles 17564 (most 17878)"
  local figures
  figures=$(echo "$line" | sed -E -e 's/95th percentile/pct/' -e 's/over (33|100) ms/over/g' -e 's/\(frame [0-9]+\)//' \
    -e 's/^[^,]*,//' | grep -oE '[0-9]+(\.[0-9]+)?' | tr '\n' ' ')
  # shellcheck disable=SC2086
  printf '%-4s %-5s %6s %7s %6s %5s %5s %8s %6s %6s %8s %8s' "$mode" "$pin" $figures
  printf ' %7.2f %6s %7s\n' "$first" "$rss" "$(echo "$user + $sys" | bc)"
  rm -rf "$data"
}

printf '%-4s %-5s %6s %7s %6s %5s %5s %8s %6s %6s %8s %8s %7s %6s %7s\n' mode cpus fps median p95 '>33' '>100' longest \
  draws most tris most 'first s' 'MB' 'cpu s'
for pin in "${cpus[@]}"; do
  for row in "${rows[@]}"; do
    # shellcheck disable=SC2086
    set -- $row
    run "$1" "$2" "$pin"
  done
done
