#!/usr/bin/env bash
# Runs automation scripts one after another against one data directory, each in a
# game of its own, as a player quitting and starting again.
#   run_flows_restart.sh SKYBORNE SCRIPT...
set -u
game=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for script in "$@"; do
  if ! "$game" --headless --data-dir "$dir/data" --script "$script"; then
    echo "run_flows_restart: $script failed" >&2
    exit 1
  fi
done
exit 0
