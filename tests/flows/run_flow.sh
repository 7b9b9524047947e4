#!/usr/bin/env bash
# Runs one automation script against a fresh data directory.
#   run_flow.sh SKYBORNE SCRIPT [EXPECTED_EXIT [EXPECTED_STDERR_TEXT]]
# Passes when the exit code (default 0) and, when given, a line of stderr match.
set -u
game=$1 script=$2 want=${3:-0} text=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
err="$dir/stderr.txt"
# stderr goes to a file first and is shown after, so the check below never races a
# tee that has not written the last line yet.
"$game" --headless --data-dir "$dir/data" --script "$script" 2>"$err"
rc=$?
cat "$err" >&2
if [ "$rc" -ne "$want" ]; then
  echo "run_flow: $script exited $rc, expected $want" >&2
  exit 1
fi
if [ -n "$text" ] && ! grep -qF -- "$text" "$err"; then
  echo "run_flow: $script: stderr lacks: $text" >&2
  exit 1
fi
exit 0
