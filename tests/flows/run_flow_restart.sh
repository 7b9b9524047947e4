#!/usr/bin/env bash
# Runs two automation scripts one after the other against the same fresh data
# directory: the game quits after the first and starts anew for the second, so the
# second sees only what the store kept on disk.
#   run_flow_restart.sh SKYBORNE FIRST_SCRIPT SECOND_SCRIPT
set -u
game=$1 first=$2 second=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for script in "$first" "$second"; do
  "$game" --headless --data-dir "$dir/data" --script "$script"
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "run_flow_restart: $script exited $rc" >&2
    exit 1
  fi
done
exit 0
