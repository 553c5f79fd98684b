#!/bin/sh
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each target for a
# while and reports what it found.
#   tools/fuzz.sh                 every target, 5 seconds each
#   tools/fuzz.sh 300             every target, 300 seconds each
#   tools/fuzz.sh 60 game_tables  only the named targets
# Crashes, leaks and hangs are kept as build-fuzz/crashes/<target>/*; replay
# one with  build-fuzz/fuzz/fuzz_<target> FILE. The growing corpus of each
# target stays in build-fuzz/corpus/<target>/ between runs; the seeds are
# assembled afresh from data/, content/ and tests/fixtures/ every run.
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-5}
[ $# -gt 0 ] && shift
BUILD=build-fuzz
JOBS=$(nproc)
[ "$JOBS" -gt 4 ] && JOBS=4

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVELLAN_FUZZ=ON -DCORVELLAN_BUILD_TESTS=OFF -DCORVELLAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"

# The binary formats have no files in the repository: their seeds are
# written by the game's own writers, from the shipped content.
rm -rf "$BUILD/written-seeds"
"$BUILD/fuzz/seed_writer" "$BUILD/written-seeds"

# The shipped files and the test fixtures that each reader takes, as
# starting points from which the fuzzer mutates.
seed_files() {
  case "$1" in
    game_tables) ls data/tables.txt tests/fixtures/tables/* ;;
    map_text) ls content/maps/*/*.txt tests/fixtures/maps/*.txt ;;
    config_file|mission_file) ls data/missions/*/*.mis tests/fixtures/missions/*.mis ;;
    card_texts|parser) ls data/cards.txt ;;
  esac 2>/dev/null || true
  ls "$BUILD/written-seeds/$1/"* "tests/fixtures/fuzz/$1/"* 2>/dev/null || true
}

if [ $# -gt 0 ]; then
  TARGETS="$*"
else
  TARGETS=$(cd "$BUILD/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi

failed=""
passed=0
for target in $TARGETS; do
  program="$BUILD/fuzz/fuzz_$target"
  if [ ! -x "$program" ]; then
    echo "fuzz: no target named $target"
    failed="$failed $target"
    continue
  fi
  seeds="$BUILD/seeds/$target"
  corpus="$BUILD/corpus/$target"
  crashes="$BUILD/crashes/$target"
  log="$BUILD/logs/$target.log"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$crashes" "$BUILD/logs"
  for file in $(seed_files "$target"); do
    cp "$file" "$seeds/$(echo "$file" | tr / _)"
  done
  dictionary=""
  [ -f "fuzz/$target.dict" ] && dictionary="-dict=fuzz/$target.dict"
  # Inputs that take over 10 s count as hangs; allocations beyond 2 GB as
  # failures. The targets' own printing is silenced; libFuzzer's report is not.
  if "$program" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$crashes/" $dictionary \
       "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${SECONDS_EACH}s, ${runs:-?} inputs, nothing found"
    passed=$((passed + 1))
  else
    echo "fuzz $target: FAILED, see $log and $crashes/"
    grep -m 3 -E "ERROR|runtime error|failed assertion|SUMMARY" "$log" | sed 's/^/  /' || true
    failed="$failed $target"
  fi
done

[ -n "$failed" ] && echo "fuzz: failed:$failed"
echo "fuzz: $passed passed, $(echo $failed | wc -w) failed"
[ -z "$failed" ]
