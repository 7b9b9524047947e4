#!/usr/bin/env bash
# One-shot: applies .clang-format to every tracked .cpp and .h, then makes the format
# check of ./test.sh cover every file from now on. Run it on main after merging the
# branches that were open (formatting touches every file), check the build, commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format}
git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$format" -i
echo all > tools/format_base
echo "format_all: every file formatted; tools/format_base now reads 'all'"
