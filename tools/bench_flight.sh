#!/usr/bin/env bash
# Flies one level of every mode on the autopilot in a virtual X server (software
# GL at 1280x720) and prints each run's frame figures, peak memory, processor time
# (the game and its GL threads) and start-up.
#   tools/bench_flight.sh [CPUS]     CPUS: a taskset list such as 0,1 (default: all)
# Set SKYBORNE to measure another binary, BENCH_SECONDS for the length of a flight,
# BENCH_ROWS for other levels ("MODE LEVEL,MODE LEVEL", levels from 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${SKYBORNE:-$root/build/skyborne}
seconds=${BENCH_SECONDS:-15}
pin=()
[ -n "${1:-}" ] && pin=(taskset -c "$1")
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# mode level: free flight, career, thunderstorm, open world, space, private aircraft
IFS=, read -r -a rows <<<"${BENCH_ROWS:-1 0,2 5,3 2,4 0,5 0,6 0}"
for row in "${rows[@]}"; do
  set -- $row
  data=$(mktemp -d)
  script=$data/bench.sky
  cat >"$script" <<SKY
set pref int FirstTimeKey 1
set pref int Mode $1
set pref int CurrentLevel $2
set pref int UnLockLevelsMode$1 $(( $2 + 1 ))
set pref int UnLockLevels $(( $2 + 1 ))
load GamePlay
wait 5
key Return tap
autopilot on
wait $seconds
SKY
  /usr/bin/time -f "%M %U %S" -o "$data/rss" "${pin[@]}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$data" --script "$script" >/dev/null 2>"$data/err" || true
  read -r rss user sys <<<"$(tail -1 "$data/rss")"
  # Processor time counts the work whatever else the machine runs; frame rates do not.
  echo "mode $1 level $(( $2 + 1 )): peak $(( rss / 1024 )) MB, processor time $(echo "$user + $sys" | bc) s"
  grep -E "first on screen|Frames in GamePlay" "$data/frames.log" | sed 's/^/  /'
  rm -rf "$data"
done
