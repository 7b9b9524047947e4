#!/usr/bin/env bash
# The game's own mix, recorded: the real binary in a virtual X server plays a level
# into OpenAL Soft's wave writer, and audio_mix_check reads the file.
#   run_audio_game.sh SKYBORNE AUDIO_MIX_CHECK SCRIPT
# Exits 77 (skipped) only when no X server can be started or no wave device opens.
set -u
game=$1 check=$2 script=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0  # Mesa and libdbus leak by design in windowed runs
unset ALSOFT_DRIVERS
printf '[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n[wave]\nfile = %s\n' "$dir/game.wav" >"$dir/alsoft.conf"
export ALSOFT_CONF="$dir/alsoft.conf"

if ! command -v xvfb-run >/dev/null; then
  echo "audio game: skipped: xvfb-run is not installed (apt-get install xvfb xauth)"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true 2>"$dir/xvfb.txt"; then
  echo "audio game: skipped: no X server can be started here: $(head -c 300 "$dir/xvfb.txt")"
  exit 77
fi
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$dir/data" --script "$script" 2>"$dir/game.txt"
rc=$?
if [ "$rc" -ne 0 ]; then
  cat "$dir/game.txt" >&2
  echo "audio game: the game's script exited $rc" >&2
  exit 1
fi
if [ ! -s "$dir/game.wav" ]; then
  echo "audio game: skipped: the game opened no wave device here"
  exit 77
fi
"$check" --check "$dir/game.wav"
