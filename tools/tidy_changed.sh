#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ sources changed since BASE.
#   tools/tidy_changed.sh [BASE]     BASE defaults to main; BUILD_DIR to build
# A changed header is checked through the sources of the build that include it
# (HeaderFilterRegex). Needs the build's compile_commands.json (any configured preset).
# Exit 0: clean; 1: findings; 2: cannot run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
base=${1:-main}
build=${BUILD_DIR:-build}
tidy=${CLANG_TIDY:-clang-tidy}
command -v "$tidy" >/dev/null || { echo "tidy_changed: $tidy is not installed (Debian package clang-tidy)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "tidy_changed: no $build/compile_commands.json; configure first" >&2; exit 2; }

mapfile -t changed < <({ git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h'
                         git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
sources=()
for f in "${changed[@]}"; do
  case "$f" in
    *.cpp) grep -qF "\"file\": \"$root/$f\"" "$build/compile_commands.json" && sources+=("$f") ;;
    *.h)   # the source of the same name, when the build compiles one
           cpp=${f%.h}.cpp
           [ -f "$cpp" ] && grep -qF "\"file\": \"$root/$cpp\"" "$build/compile_commands.json" && sources+=("$cpp") ;;
  esac
done
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u | sed '/^$/d')
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy_changed: no compiled C++ changed since $base"
  exit 0
fi
echo "tidy_changed: ${#sources[@]} file(s) since $base" >&2
status=0
if command -v run-clang-tidy >/dev/null; then
  # Compiler warnings are the build's business (-Werror there), not the lint's.
  run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-error "${sources[@]/#/$root/}" || status=1
else
  for f in "${sources[@]}"; do "$tidy" -quiet -p "$build" --extra-arg=-Wno-error "$f" || status=1; done
fi
exit "$status"
