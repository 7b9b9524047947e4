#!/usr/bin/env bash
# Checks C++ against the repository's .clang-format and names each file that differs.
#   tools/check_format.sh            the lines changed since the commit in tools/format_base
#                                    (whole files when it reads "all"; new files whole)
#   tools/check_format.sh FILE...    those files, whole
# Until tools/format_all.sh has formatted the whole tree once (and set "all"), only
# changed lines are held to the format, so a change never has to reformat a file
# it merely touches. Exit 0: as formatted; 1: some differ (listed); 2: cannot check.
# SKY_FORMAT_ROOT checks another checkout (its own .clang-format and format_base).
set -uo pipefail
root=${SKY_FORMAT_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format is not installed (Debian package clang-format)" >&2
  exit 2
fi

differ=()
whole() {
  for f in "$@"; do
    [ -f "$f" ] || continue
    "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
  done
}

if [ $# -gt 0 ]; then
  whole "$@"
elif ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "check_format: not a git checkout; name the files to check" >&2
  exit 2
else
  base=$(tr -d '[:space:]' < tools/format_base 2>/dev/null || true)
  if [ "$base" = all ]; then
    mapfile -t all < <(git ls-files -- '*.cpp' '*.h')
    whole "${all[@]}"
  else
    if ! git cat-file -e "${base}^{commit}" 2>/dev/null; then
      echo "check_format: the base commit '$base' of tools/format_base is not in this clone" >&2
      exit 2
    fi
    mapfile -t fresh < <(git ls-files --others --exclude-standard -- '*.cpp' '*.h')
    whole "${fresh[@]}"
    mapfile -t changed < <(git clang-format --binary "$(command -v "$format")" --diff --extensions cpp,h "$base" 2>/dev/null |
                           sed -n 's|^+++ b/||p')
    differ+=("${changed[@]}")
  fi
fi

if [ ${#differ[@]} -gt 0 ]; then
  echo "check_format: ${#differ[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  if [ $# -gt 0 ] || [ "${base:-}" = all ]; then
    echo "check_format: fix them with: $format -i ${differ[*]}" >&2
  else
    echo "check_format: fix the changed lines with: git clang-format ${base:-}" >&2
  fi
  exit 1
fi
echo "check_format: as formatted"
exit 0
