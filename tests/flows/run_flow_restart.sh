#!/usr/bin/env bash
# Runs two automation scripts one after the other on the same fresh data directory,
# as two plays of the game: the second finds what the first left.
#   run_flow_restart.sh SKYBORNE FIRST_SCRIPT SECOND_SCRIPT
# Passes when both exit 0.
set -u
game=$1 first=$2 second=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for script in "$first" "$second"; do
  if ! "$game" --headless --data-dir "$dir/data" --script "$script"; then
    echo "run_flow_restart: $script failed" >&2
    exit 1
  fi
done
exit 0
