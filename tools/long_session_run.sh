# Sourced by tools/long_session.sh: the run of the long session's program
# under a time-out, and what it came to, from its exit status and its log,
# as the script's last line and exit status (tests/long_session_run checks
# both with programs that end as the session's can).

# long_session_run LIMIT KILL_AFTER LOG TIMEOUT_NOTE PROGRAM [ARGUMENT...]
#   Runs the program, its output in LOG, under `timeout --verbose`: TERM
#   after LIMIT seconds, KILL KILL_AFTER seconds later. What timeout itself
#   says goes to TIMEOUT_NOTE: its line there tells that it sent a signal,
#   which tells its kill from a kill -9 from outside. Sets RUN_STATUS.
long_session_run() {
  limit=$1
  kill_after=$2
  log=$3
  note=$4
  shift 4
  RUN_STATUS=0
  timeout --verbose --kill-after="$kill_after" "$limit" sh -c 'exec "$@" >"$0" 2>&1' "$log" "$@" 2>"$note" ||
    RUN_STATUS=$?
}

# long_session_verdict STATUS LOG TIMEOUT_NOTE
#   STATUS, LOG and TIMEOUT_NOTE as long_session_run left them.
#   Sets VERDICT (the words) and VERDICT_STATUS (the script's exit status).
long_session_verdict() {
  VERDICT_STATUS=$1
  # A report that did not end the program (UndefinedBehaviorSanitizer's
  # goes on), or came from a process that the session did not wait for,
  # does not show in its status: it outweighs the session's own verdict, as
  # a leak does there.
  reported=false
  if grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" -e "ERROR: UndefinedBehaviorSanitizer" \
      -e "runtime error:" "$2"; then
    reported=true
  fi
  case $VERDICT_STATUS in
    0|4|5|7|9|10) $reported && VERDICT_STATUS=1 ;;
  esac
  # The time-out ends a run with TERM (status 124), or with KILL a minute
  # later: 137, as from any other kill -9, but then timeout has said so in
  # its note, on a line of its own name (the shell may add its own word on
  # the kill, "Killed", to the same note).
  if [ "$VERDICT_STATUS" -eq 137 ] && grep -q "^timeout: " "$3" 2>/dev/null; then
    VERDICT_STATUS=124
  fi
  case $VERDICT_STATUS in
    0) VERDICT="done: it played its time, the game did all it was asked, and the leak check found no leaks" ;;
    1)
      if $reported; then
        VERDICT="the sanitizers reported a fault (or the leak check found leaks): the report is in the log"
      else
        # The program's own exit handler turns an exit(1) of anything but a
        # sanitizer into status 11; this end went round it.
        VERDICT="the program ended by itself with status 1, with no sanitizer report in the log"
        VERDICT_STATUS=11
      fi
      ;;
    2) VERDICT="the session refused its command line" ;;
    3) VERDICT="the program stood still" ;;
    4) VERDICT="the game did not do what the session asked; its problems are listed at the end of the log" ;;
    5) VERDICT="the session lost its way and put up a main menu by hand" ;;
    6) VERDICT="the session could not start" ;;
    7) VERDICT="the leak check could not run: the leak checker's tracer crashed on every try" ;;
    9) VERDICT="the leak check could not run: the leak checker failed otherwise, as under ptrace" ;;
    10) VERDICT="the leak check was off: detect_leaks=0, or no LeakSanitizer in the build" ;;
    11) VERDICT="the program ended by itself before its verdict, with no sanitizer report" ;;
    124) VERDICT="the time-out ended it" ;;
    *)
      if [ "$VERDICT_STATUS" -gt 128 ] && [ "$VERDICT_STATUS" -lt 160 ]; then
        signal=$((VERDICT_STATUS - 128))
        name=$(kill -l "$signal" 2>/dev/null || echo "?")
        VERDICT="the program was killed by signal $signal (SIG${name#SIG})"
      else
        VERDICT="the program ended with status $VERDICT_STATUS, which the session never gives"
      fi
      ;;
  esac
}
