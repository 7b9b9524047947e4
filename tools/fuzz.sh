#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with address and undefined-
# behaviour sanitizers) and runs each of them at once for SECONDS (default 600).
#   tools/fuzz.sh [SECONDS [TARGET...]]   (script_parser script_runner content prefs drawing_page command_line)
# Everything lands in build-fuzz/: the growing corpora in corpus/NAME/, crashing
# inputs in findings/NAME/, each fuzzer's output in logs/NAME.log. A finding, once
# mended, is kept in tests/fuzz/regressions/NAME/, where ./test.sh replays it.
# FUZZ_JOBS=N runs N processes per target (libFuzzer's fork mode; default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
SKY_TEST_PACKAGES+=(clang libclang-rt-14-dev)
sky_install_deps

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script_parser script_runner content prefs drawing_page command_line)
jobs=${FUZZ_JOBS:-1}
out=build-fuzz
if [ ! -f "$out/build.ninja" ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz -j "$(nproc)"

# Seeds: the repository's own scripts, content files and a store the game wrote.
# The content target's first byte names the kind of file (see ContentFuzz.cpp).
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds/content"
for file in content/levels/*.json content/aircraft.json content/menus/*.json content/racing/*.json; do
  case "$file" in
    */levels/screens.json) tag=c ;;
    */levels/*) tag=a ;;
    */aircraft.json) tag=b ;;
    */showroom.json | */private_showroom.json) tag=d ;;
    */avatars.json) tag=e ;;
    */house_ads.json) tag=f ;;
    */addresses.json) tag=g ;;
    */rewards.json) tag=h ;;
    */weapons.json) tag=i ;;
    */talents.json) tag=j ;;
    */challenges.json) tag=k ;;
    */racing/shop.json) tag=l ;;
    *) echo "fuzz.sh: no content kind for $file" >&2; exit 1 ;;
  esac
  { printf %s "$tag"; cat "$file"; } > "$seeds/content/$(basename "$(dirname "$file")")_$(basename "$file")"
done

# The kept findings and seeds of a target, and the repository's own files; only
# folders that exist (libFuzzer stops at a missing one).
seeds_of() {
  local dirs=("tests/fuzz/regressions/$1" "tests/fuzz/corpus/$1")
  case "$1" in
    script_parser | script_runner) dirs+=(tests/flows) ;;
    content) dirs+=("$seeds/content") ;;
  esac
  for dir in "${dirs[@]}"; do
    [ -d "$dir" ] && echo "$dir"
  done
  return 0
}
# Long enough for the largest level file; the stores are a few pages.
max_len_of() {
  case "$1" in
    content) echo 100000 ;;
    prefs) echo 65536 ;;
    *) echo 8192 ;;
  esac
}

# Scratch files (content and the prefs store) go to memory, not the disk.
export TMPDIR=${TMPDIR:-/dev/shm}
mkdir -p "$out/logs"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
pids=()
for name in "${targets[@]}"; do
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  # A dictionary of the target's own tokens, where it has one (extreme numbers per content field).
  dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  # shellcheck disable=SC2046
  "$out/fuzz/fuzz_$name" "$out/corpus/$name" $(seeds_of "$name") \
    -max_total_time="$seconds" -max_len="$(max_len_of $name)" -rss_limit_mb=2048 -timeout=30 \
    "${parallel[@]}" "${dict[@]}" -artifact_prefix="$out/findings/$name/" -print_final_stats=1 \
    > "$out/logs/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for name in "${targets[@]}"; do
  echo "== $name: $(grep -E '^(#[0-9]+|stat::number_of_executed_units)' "$out/logs/$name.log" | tail -1)"
  ls "$out/findings/$name"
done
exit $status
