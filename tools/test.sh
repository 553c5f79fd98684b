#!/bin/sh
# Builds everything and runs every test: first a normal build, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/test.sh             both builds, then a short run of the fuzzers
#   tools/test.sh --quick     the normal build only
#   tools/test.sh --help      this text
set -e
. "$(dirname "$0")/usage.sh"
QUICK=false
for option in "$@"; do
  case "$option" in
    --quick) QUICK=true ;;
    --help) usage; exit 0 ;;
    *) usage_error "unknown option: $option" ;;
  esac
done
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
. tools/compiler.sh
# Everything the build, the tests, the fuzzers and the content scripts use
# must come from the list just installed, not from a hand install that only
# this machine has.
/usr/bin/python3 tools/check_install_list.py
# data/tables.txt is written by tools/make_tables.py (standard library only,
# any Python 3): a hand edit of the file, or a change of the script that was
# not written out, fails here.
python3 tools/make_tables.py --check
JOBS=$(nproc)

build() {
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCORVELLAN_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# No test takes two minutes on a two-core machine (the long test programs
# run as several tests, tests/CMakeLists.txt), so the time-out only ends a
# test that hangs.
run_tests() {
  (cd "$1" && ctest --output-on-failure -j "$JOBS" --timeout 300)
}

# In the sanitizer build every test program ends with LeakSanitizer's check,
# whose tracer now and then crashes (once seen reading a thread's dynamic
# thread-local storage through a record of the checker's own that pointed at
# no memory): a fault of the sanitizer runtime that fails a program whose
# cases all passed, with no report. Such a program is named and run once
# more, as a new process keeps new records; a program that failed in any
# other way, or a leak, fails the run at once (tools/leak_checker_failures.py
# tells them apart).
run_sanitizer_tests() {
  run_tests "$1" && return 0
  again=$(python3 tools/leak_checker_failures.py "$1/Testing/Temporary/LastTest.log") || return 1
  [ -n "$again" ] || return 1
  echo "test.sh: LeakSanitizer's checker itself failed at the end of $(printf '%s' "$again" | tr '\n' ' ')" \
    "(every case passed, nothing was reported); running them again" >&2
  (cd "$1" && ctest --output-on-failure --timeout 300 -R "^($(printf '%s' "$again" | tr '\n' '|'))\$")
}

# The tests are compiled with light optimisation and without debug
# information (the sanitizer build keeps line tables for its reports): that
# halves the build, which is most of the run on a two-core machine. Each test
# program is one CTest test, or a few sharing its cases; its output names
# any failing case.
build build-test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1" -DCORVELLAN_TEST_EACH_CASE=OFF
run_tests build-test
if ! $QUICK; then
  # The sanitizer build links the pictures, sounds and music that the
  # normal build made instead of making them a second time.
  # The whole-program runs (matches played to their end, the menus driven by
  # mouse, the program quit on each screen) run only in the normal build:
  # they go through the code that the in-process screen tests check under
  # the sanitizers. Their frames run back to back, but they need thousands
  # (the match against the computer 1700, a network match more), and a frame
  # there is many times slower. Their test programs are not even built, and
  # the in-process tests that play a whole match on a screen (the battle
  # screen and its side bar in the program's own loop, the matches shown
  # with every view setting) are left out too; the model's own whole matches
  # (the soak, every mission played) stay, as they need no screen.
  build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DCORVELLAN_SANITIZE=ON -DCORVELLAN_BUILD_BENCH=OFF -DCORVELLAN_TEST_EACH_CASE=OFF \
    -DCORVELLAN_PROGRAM_RUN_TESTS=OFF \
    -DCORVELLAN_CONTENT_FROM="$(pwd)/build-test"
  # The leak checker logs each thread's memory that it reads, a few lines at
  # a program's end, shown only for a program that failed: where its tracer
  # crashed, if it did.
  GTEST_FILTER='-ProgramRunTest.*:CampaignProgramTest.*:BattleProgramTest.*:BattlePanelsProgramTest.*:SharedGeneratorTest.*' \
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=log_threads=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_sanitizer_tests build-sanitize
  # A few seconds of every fuzz target, so that a reader that starts to
  # crash on damaged input shows up here.
  # They run side by side, one on each core.
  FUZZ_JOBS=$JOBS sh tools/fuzz.sh 3
fi
