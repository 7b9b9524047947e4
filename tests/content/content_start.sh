#!/usr/bin/env bash
# How the game starts with its content damaged or moved: each row lays out an
# installed tree in a temporary folder (the binary in games/), breaks one thing,
# starts the game headless and checks the exit code and a text of stderr.
#   content_start.sh SKYBORNE SOURCE_CONTENT
set -u
game=$1 source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# The level selection reads every level file.
printf 'load LevelSelection\nframes 2\n' > "$root/script.sky"
failed=0

# row WHY WHERE BREAK EXPECTED_EXIT STDERR_TEXT
#   WHERE: env (SKY_CONTENT_DIR), beside (games/content) or prefix (share/games/skyborne/content)
#   BREAK: a shell command run inside the content folder
row() {
  local why=$1 where=$2 break=$3 want=$4 text=$5
  local tree="$root/tree" content
  rm -rf "$tree"
  mkdir -p "$tree/games"
  cp "$game" "$tree/games/skyborne"
  case $where in
    env) content="$tree/elsewhere" ;;
    beside) content="$tree/games/content" ;;
    prefix) content="$tree/share/games/skyborne/content" ;;
  esac
  mkdir -p "$(dirname "$content")"
  cp -r "$source" "$content"
  (cd "$content" && eval "$break")
  local env=(env -u SKY_CONTENT_DIR)
  [ "$where" = env ] && env=(env "SKY_CONTENT_DIR=$content")
  "${env[@]}" "$tree/games/skyborne" --headless --data-dir "$tree/data" --script "$root/script.sky" \
    > /dev/null 2> "$root/stderr.txt"
  local rc=$?
  text=${text//@/$content}
  if [ "$rc" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$root/stderr.txt"; }; then
    echo "content_start: $why: exited $rc (expected $want); stderr:" >&2
    head -c 2000 "$root/stderr.txt" >&2
    echo "  expected to contain: $text" >&2
    failed=1
  fi
}

row "no aircraft file: stops, naming it"        env    "rm aircraft.json"                      2 "@/aircraft.json:1: (top): cannot read the file"
row "a broken showroom: stops"                   env    "echo '{\"planes\": [1e999]}' > menus/showroom.json" 2 "@/menus/showroom.json:1: planes[0]: number out of range: 1e999"
row "an empty content folder: stops"             env    "rm -r ./*"                             2 "@/aircraft.json"
row "no content folder at all: stops"            env    'rm -r "$PWD"'                          2 "no content folder found (looked in @)"
row "one broken level file: plays on, says so"   env    "echo '[' > levels/space.json"          0 "@/levels/space.json:2: (top): not valid JSON"
row "content beside the binary is found first"   beside "rm menus/avatars.json"                 2 "@/menus/avatars.json:1: (top): cannot read the file"
row "then under the install prefix"              prefix "rm menus/avatars.json"                 2 "@/menus/avatars.json:1: (top): cannot read the file"
row "an intact install starts"                   prefix "true"                                  0 ""
exit $failed
