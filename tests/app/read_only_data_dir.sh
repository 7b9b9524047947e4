#!/bin/sh
# read_only_data_dir.sh SKYBORNE SCRIPT: a store saved by the game, its directory
# made read-only, then the game run as another user on it: it starts, the script's
# checks hold, the last save fails with exit 3 and the file is as it was.
# Skips (77) without root, which it needs to drop to another user.
set -u
[ "$(id -u)" -eq 0 ] || exit 77
command -v setpriv >/dev/null || exit 77
game=$1
script=$2
d=$(mktemp -d)
trap 'chmod -R u+w "$d"; rm -rf "$d"' EXIT
chmod 755 "$d"
printf 'set pref int Points 777\nframes 2\n' > "$d/save.sky"
"$game" --headless --data-dir "$d" --script "$d/save.sky" > /dev/null 2>&1 || exit 1
rm "$d/save.sky"
cp "$d/prefs.sqlite3" "$d.before"
chmod 555 "$d"
cp "$script" "$d.sky"
chmod 644 "$d.sky"
setpriv --reuid=65534 --regid=65534 --clear-groups "$game" --headless --data-dir "$d" --script "$d.sky"
rc=$?
cmp -s "$d.before" "$d/prefs.sqlite3"
same=$?
rm -f "$d.before" "$d.sky"
echo "exit $rc, file unchanged: $([ $same -eq 0 ] && echo yes || echo no)"
[ $rc -eq 3 ] && [ $same -eq 0 ]
