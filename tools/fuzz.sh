#!/bin/sh
# Builds the libFuzzer targets (fuzz/) with clang (tools/compiler.sh),
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs
# each target for a while and reports what it found.
#   tools/fuzz.sh                 every target, 5 seconds each
#   tools/fuzz.sh 300             every target, 300 seconds each
#   tools/fuzz.sh 60 game_tables  only the named targets
#   FUZZ_JOBS=4 tools/fuzz.sh 300 four targets at a time
#   FUZZ_BUILD=build-fuzz2 ...    another build folder
#   tools/fuzz.sh --help          this text
# Crashes, leaks and hangs are kept as build-fuzz/crashes/<target>/*; replay
# one with  build-fuzz/fuzz/fuzz_<target> -artifact_prefix=/tmp/ FILE  (without
# a prefix libFuzzer writes into the working folder). A target whose own
# footing fails (no loopback connection, a shipped file that cannot be read)
# is reported as a harness failure, and keeps no input. Each target runs in
# build-fuzz/work/<target>/, never in the repository. The growing corpus of each
# target stays in build-fuzz/corpus/<target>/ between runs; the seeds are
# assembled afresh from data/, content/ and tests/fixtures/ every run.
set -e
. "$(dirname "$0")/usage.sh"
take_no_options "$@"
check_seconds "${1:-5}"
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-5}
[ $# -gt 0 ] && shift
BUILD=${FUZZ_BUILD:-build-fuzz}
# Absolute, since some targets change their working folder.
case "$BUILD" in /*) ;; *) BUILD="$(pwd)/$BUILD" ;; esac
JOBS=$(nproc)
[ "$JOBS" -gt 4 ] && JOBS=4
# FuzzHarness::FAILURE_STATUS (fuzz/support/fuzz_harness.h): the target's
# harness ended the run, not libFuzzer on a finding.
HARNESS_FAILURE_STATUS=75

. tools/compiler.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVELLAN_FUZZ=ON -DCORVELLAN_BUILD_TESTS=OFF -DCORVELLAN_BUILD_BENCH=OFF >/dev/null
# Only the fuzz targets and the seed writer: the game, its content and the
# tests are built (and checked) by the other builds.
cmake --build "$BUILD" -j "$JOBS" --target seed_writer \
  $(for source in fuzz/*.cpp; do printf 'fuzz_%s ' "$(basename "$source" .cpp)"; done)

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
    saved_match_commands) ls "$BUILD/written-seeds/whole_match/"* ;;
    save_list_header) ls "$BUILD/written-seeds/save_game/"* ;;
    network_start_chunks) ls "$BUILD/written-seeds/network_start/"* ;;
    tutorial_text) ls data/missions/tutorial/*.tut tests/fixtures/tutorial/*.tut ;;
    # The shipped animations are generated into each build's data/.
    animation) find data build*/data "$BUILD/data" -name '*.anim' | sort -u ;;
  esac 2>/dev/null || true
  ls "$BUILD/written-seeds/$1/"* "tests/fixtures/fuzz/$1/"* 2>/dev/null || true
}

if [ $# -gt 0 ]; then
  TARGETS="$*"
else
  TARGETS=$(cd "$BUILD/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi

# Runs one target; its verdict goes to $BUILD/results/<target> so that
# targets can run side by side and still report in order.
run_target() {
  target=$1
  result="$BUILD/results/$target"
  program="$BUILD/fuzz/fuzz_$target"
  if [ ! -x "$program" ]; then
    echo "failed fuzz: no target named $target" >"$result"
    return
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
  [ -f "fuzz/$target.dict" ] && dictionary="-dict=$(pwd)/fuzz/$target.dict"
  # Each target runs in a working folder of its own, so that nothing it or
  # libFuzzer writes by a relative name (a map saved as data/..., a crash
  # report without a prefix) can land in the repository or in the folder of
  # a target running beside it.
  work="$BUILD/work/$target"
  rm -rf "$work"
  mkdir -p "$work"
  # Inputs that take over 10 s count as hangs; allocations beyond 2 GB as
  # failures. The targets' own printing is silenced; libFuzzer's report is not.
  status=0
  (cd "$work" && exec "$program" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
     -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$crashes/" $dictionary \
     "$corpus" "$seeds") >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "passed fuzz $target: ${SECONDS_EACH}s, ${runs:-?} inputs, nothing found" >"$result"
  elif [ "$status" -eq "$HARNESS_FAILURE_STATUS" ]; then
    # The target's own footing failed (fuzz/support/fuzz_harness.h), not the
    # code under test; no input was kept.
    {
      echo "harness fuzz $target: HARNESS FAILURE, not a finding, see $log"
      grep -m 1 "^fuzz harness:" "$log" | sed 's/^/  /' || true
    } >"$result"
  else
    {
      echo "failed fuzz $target: FAILED, see $log and $crashes/"
      grep -m 3 -E "ERROR|runtime error|failed assertion|requirement failed|SUMMARY" "$log" | sed 's/^/  /' || true
    } >"$result"
  fi
}

# FUZZ_JOBS targets run at a time (default 1: other work shares the cores).
rm -rf "$BUILD/results"
mkdir -p "$BUILD/results"
running=0
for target in $TARGETS; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "${FUZZ_JOBS:-1}" ]; then
    wait
    running=0
  fi
done
wait

failed=""
harness=""
passed=0
for target in $TARGETS; do
  sed -e '1s/^[a-z]* //' "$BUILD/results/$target"
  case "$(head -n 1 "$BUILD/results/$target")" in
    passed\ *) passed=$((passed + 1)) ;;
    harness\ *) harness="$harness $target" ;;
    *) failed="$failed $target" ;;
  esac
done

[ -n "$failed" ] && echo "fuzz: failed:$failed"
[ -n "$harness" ] && echo "fuzz: harness failures:$harness"
echo "fuzz: $passed passed, $(echo $failed | wc -w) failed, $(echo $harness | wc -w) harness failures"
[ -z "$failed$harness" ]
