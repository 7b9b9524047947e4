#!/usr/bin/env bash
# The format check against a small checkout of its own: a misformatted file is named
# and fails the check, a formatted one passes, and with a base commit only what
# changed since it is held to the format.
#   format_check.sh CHECK_SCRIPT CLANG_FORMAT_FILE
set -euo pipefail
check=$1 style=$2
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
fail() { echo "format_check: $*" >&2; exit 1; }
cd "$repo"
git init -q . && git config user.email t@t && git config user.name t
mkdir tools && cp "$style" .clang-format
printf 'int Old( int a ){return a;}\n' > old.cpp   # misformatted before the base: left alone
printf 'int Fine(int a) { return a; }\n' > fine.cpp
git add . && git commit -qm base && git rev-parse HEAD > tools/format_base

export SKY_FORMAT_ROOT=$repo
"$check" fine.cpp >/dev/null || fail "a formatted file was refused"
if "$check" old.cpp 2>err.txt; then fail "a misformatted file passed"; fi
grep -q "  old.cpp" err.txt || fail "the message does not name the file: $(cat err.txt)"
"$check" >/dev/null 2>&1 || fail "nothing changed since the base, yet the check failed"

printf 'int New( int b ){return b;}\n' > new.cpp      # a new file, misformatted
printf 'int Fine(int a) { return a; }\nint More( int c ){return c;}\n' > fine.cpp  # a changed line
if "$check" 2>err.txt; then fail "changes that differ from the format passed"; fi
grep -q "  new.cpp" err.txt || fail "the new file is not named: $(cat err.txt)"
grep -q "  fine.cpp" err.txt || fail "the changed file is not named: $(cat err.txt)"
if grep -q "old.cpp" err.txt; then fail "a file not changed since the base was named"; fi

echo all > tools/format_base
if "$check" 2>err.txt; then fail "with 'all' the old file passed"; fi
grep -q "  old.cpp" err.txt || fail "with 'all' the old file is not named"
echo "format_check: ok"
