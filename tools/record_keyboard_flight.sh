#!/usr/bin/env bash
# Records again the key presses of a keyboard flight flow, between its
# "# ---- keys" and "# ---- end of keys" lines, for the level, aircraft and pace its
# header names ("# record: MODE LEVEL PLANE EVERY").
#   tools/record_keyboard_flight.sh [FLOW]   (default tests/flows/flight_keyboard_landing.sky)
set -euo pipefail
cd "$(dirname "$0")/.."
flow=${1:-tests/flows/flight_keyboard_landing.sky}
read -r mode level plane every < <(sed -n 's/^# record: //p' "$flow")
cmake --build build --target record_keyboard_flight >/dev/null
keys=$(mktemp)
trap 'rm -f "$keys"' EXIT
build/tests/content/record_keyboard_flight "$mode" "$level" "$plane" "$every" >"$keys"
awk -v keys="$keys" '
  /^# ---- end of keys/ { while ((getline line < keys) > 0) print line; skip = 0 }
  !skip { print }
  /^# ---- keys/ { skip = 1 }
' "$flow" >"$flow.new"
mv "$flow.new" "$flow"
echo "recorded $(grep -c '^key ' "$flow") key presses into $flow"
