#!/bin/sh
# Plays the game for a long while in one process built with AddressSanitizer
# and UndefinedBehaviorSanitizer: lessons, campaigns with missions from the
# campaign map, cards, saves and loads, versus matches against the computer
# and hotseat, the pause menu and its windows, random clicks and keys, by
# real input on an X server of its own (tools/long_session/). Builds the
# sanitizer build in build-long-session/ first (the pictures, sounds and
# music come from the normal build in build-test/ when there is one).
#   tools/long_session.sh               one hour, a seed drawn at random
#   tools/long_session.sh 600           ten minutes
#   tools/long_session.sh 600 1234      ten minutes with seed 1234, to replay
#   LONG_SESSION_BUILD=build-san ...    another build folder
#   tools/long_session.sh --help        this text
# It prints the seed, what it played step by step and in total, and ends
# non-zero on a sanitizer report, a hang (the main thread's stack is printed)
# or a run that lost its way; screenshots of every step that went astray are
# kept in <build>/screenshots/, the run's log in <build>/long-session-<seed>.log.
set -e
. "$(dirname "$0")/usage.sh"
take_no_options "$@"
[ $# -le 2 ] || usage_error "too many arguments"
check_seconds "${1:-3600}"
case "${2:-0}" in
  *[!0-9]*) usage_error "not a seed: $2" ;;
esac
cd "$(dirname "$0")/.."
SECONDS_TO_PLAY=${1:-3600}
SEED=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
BUILD=${LONG_SESSION_BUILD:-build-long-session}
. tools/compiler.sh
CONTENT=""
[ -d build-test/data ] && CONTENT="-DCORVELLAN_CONTENT_FROM=$(pwd)/build-test"
cmake -S . -B "$BUILD" -G Ninja -DCORVELLAN_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DCORVELLAN_SANITIZE=ON -DCORVELLAN_BUILD_BENCH=OFF -DCORVELLAN_TEST_EACH_CASE=OFF \
  -DCORVELLAN_PROGRAM_RUN_TESTS=OFF $CONTENT >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target long_session
LOG="$BUILD/long-session-$SEED.log"
# The run ends by itself once its time is up; the time-out only ends one
# that could not (the session's own watchdog tells a hang before it).
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_AUDIODRIVER=dummy \
  timeout --kill-after=60 $((SECONDS_TO_PLAY + 1800)) \
  "$BUILD/tools/long_session/long_session" --seconds "$SECONDS_TO_PLAY" --seed "$SEED" >"$LOG" 2>&1 || status=$?
cat "$LOG"
if grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" -e "runtime error:" "$LOG"; then
  echo "long_session.sh: the sanitizers reported a fault (seed $SEED, log $LOG)" >&2
  [ "$status" -ne 0 ] || status=1
fi
if [ "$status" -ne 0 ]; then
  echo "long_session.sh: the session failed with status $status; replay it with: tools/long_session.sh $SECONDS_TO_PLAY $SEED" >&2
fi
exit "$status"
