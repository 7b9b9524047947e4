#!/usr/bin/env bash
# `skyborne --help`, the man page and the README's command-line section list the same
# options: every long and short option of one is in the others.
#   options_agree.sh SKYBORNE MAN_PAGE README
set -euo pipefail
game=$1 man=$2 readme=$3
fail() { echo "options_agree: $*" >&2; exit 1; }
options() { grep -oE -- '(^|[ ,[])--?[a-zA-Z][a-z-]*' | sed 's/^[ ,[]//' | sort -u; }
help=$("$game" --help | options)
# The man page writes "\-\-data\-dir"; only its OPTIONS section counts.
manual=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man" | sed 's/\\-/-/g; s/^\.[A-Z]* //; s/"//g' | options)
readme_options=$(sed -n '/^## Command line/,/^## /p' "$readme" | sed -n '/^```$/,/^```$/p' | options)
[ -n "$help" ] || fail "--help lists no options"
for pair in "man page:$manual" "README:$readme_options"; do
  where=${pair%%:*} list=${pair#*:}
  if [ "$help" != "$list" ]; then
    echo "--help and the $where differ (< --help, > $where):" >&2
    diff <(echo "$help") <(echo "$list") >&2 || true
    exit 1
  fi
done
echo "options_agree: $(echo "$help" | wc -l) options in --help, the man page and the README"
