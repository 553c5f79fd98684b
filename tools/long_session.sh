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
# It prints the seed, what it played step by step and in total, every
# problem (a step after which the game did not show what it should have)
# with its time, frame and screenshot in <build>/screenshots/, and its
# verdict; the run's log is kept in <build>/long-session-<seed>.log.
# Exit status (0 to 11 are the program's own, as its --help lists them):
#   0   done: it played its time, the game did all it was asked, and the leak check found no leaks
#   1   a sanitizer reported a fault, or the leak check found leaks (the report is in the log)
#   2   a wrong command line (nothing was played)
#   3   the program stood still (the log has the main thread's stack)
#   4   the game did not do what the session asked (the problems are listed)
#   5   the session lost its way and put up a main menu by hand
#   6   the X server or the program's start-up failed
#   7   the leak check could not run: the leak checker's tracer crashed on every try (nothing else was reported)
#   8   the build failed (nothing was played)
#   9   the leak check could not run: the leak checker failed otherwise, as under ptrace (nothing else was reported)
#   10  the leak check was off: detect_leaks=0, or no LeakSanitizer in the build (nothing else was reported)
#   11  the program ended by itself before its verdict, with no sanitizer report (something called exit())
#   124 the time-out ended a run that could not end by itself
#   128+N  the program was killed by signal N (kill -9 from outside, the OOM killer: 137)
#   other  the program ended with a status that the session never gives
# A sanitizer's report in the log outweighs the session's own verdict (0, 4,
# 5, 7, 9, 10): the status is 1 then. A status 1 with no report in the log is
# 11: the program ended by itself.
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
build_failed() {
  echo "long_session.sh: the build failed (status 8)" >&2
  exit 8
}
cmake -S . -B "$BUILD" -G Ninja -DCORVELLAN_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DCORVELLAN_SANITIZE=ON -DCORVELLAN_BUILD_BENCH=OFF -DCORVELLAN_TEST_EACH_CASE=OFF \
  -DCORVELLAN_PROGRAM_RUN_TESTS=OFF $CONTENT >/dev/null || build_failed
cmake --build "$BUILD" -j "$(nproc)" --target long_session || build_failed
LOG="$BUILD/long-session-$SEED.log"
TIMEOUT_NOTE="$BUILD/long-session-$SEED.timeout"
. tools/long_session_run.sh
# The run ends by itself once its time is up; the time-out only ends one
# that could not (the session's own watchdog tells a hang before it).
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_AUDIODRIVER=dummy
long_session_run $((SECONDS_TO_PLAY + 1800)) 60 "$LOG" "$TIMEOUT_NOTE" \
  "$BUILD/tools/long_session/long_session" --seconds "$SECONDS_TO_PLAY" --seed "$SEED"
cat "$LOG"
cat "$TIMEOUT_NOTE" >&2
long_session_verdict "$RUN_STATUS" "$LOG" "$TIMEOUT_NOTE"
echo "long_session.sh: $VERDICT (status $VERDICT_STATUS, seed $SEED, log $LOG); replay it with:" \
  "tools/long_session.sh $SECONDS_TO_PLAY $SEED" >&2
exit "$VERDICT_STATUS"
