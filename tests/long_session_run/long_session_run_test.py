#!/usr/bin/python3
"""tools/long_session_run.sh runs the long session's program under a
time-out and reads its end: each way of ending must give its own verdict and
status, a sanitizer report alone status 1, a kill from outside its signal and
never the time-out's status. Programs that end as the session's can stand in
for it."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FUNCTIONS = os.path.join(ROOT, "tools", "long_session_run.sh")

ASAN_REPORT = """==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010
SUMMARY: AddressSanitizer: heap-use-after-free"""
LEAK_REPORT = """==4242==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 77 byte(s) in 1 object(s) allocated from:
SUMMARY: AddressSanitizer: 77 byte(s) leaked in 1 allocation(s).
long session: FAILED with status 1 (LeakSanitizer found leaks: its report is above)"""
UNDEFINED = "map.cpp:12:5: runtime error: signed integer overflow"
PROBLEMS = "long session: FAILED with status 4 (the game did not do what the session asked, as listed above)"
XLIB_EXIT = 'XIO:  fatal IO error 11 (Resource temporarily unavailable) on X server ":7"'
TIMEOUT_TERM = "timeout: sending signal TERM to command 'sh'"
TIMEOUT_KILL = TIMEOUT_TERM + "\ntimeout: sending signal KILL to command 'sh'"


def shell(script, folder, *arguments):
    """Runs the script with the functions sourced: its status and output."""
    result = subprocess.run(["sh", "-c", ". " + FUNCTIONS + "\n" + script, "sh"] + list(arguments),
                            capture_output=True, text=True, cwd=folder, timeout=120)
    return result.returncode, result.stdout


def verdict(folder, status, log, note):
    with open(os.path.join(folder, "log"), "w") as f:
        f.write(log)
    with open(os.path.join(folder, "note"), "w") as f:
        f.write(note)
    _, out = shell('long_session_verdict "$1" log note; echo "$VERDICT_STATUS $VERDICT"', folder, str(status))
    number, words = out.strip().split(" ", 1)
    return int(number), words


class VerdictTest(unittest.TestCase):
    def test_each_status_and_log_gives_its_verdict(self):
        # (what, status, log, timeout's note, status given, its verdict)
        table = [
            ("done", 0, "long session: done: ...", "", 0,
             "done: it played its time, the game did all it was asked, and the leak check found no leaks"),
            ("a memory fault", 1, ASAN_REPORT, "", 1,
             "the sanitizers reported a fault (or the leak check found leaks): the report is in the log"),
            ("leaks", 1, LEAK_REPORT, "", 1,
             "the sanitizers reported a fault (or the leak check found leaks): the report is in the log"),
            ("status 1 without a report", 1, XLIB_EXIT, "", 11,
             "the program ended by itself with status 1, with no sanitizer report in the log"),
            ("undefined behaviour in a clean run", 0, UNDEFINED, "", 1,
             "the sanitizers reported a fault (or the leak check found leaks): the report is in the log"),
            ("undefined behaviour and problems", 4, UNDEFINED + "\n" + PROBLEMS, "", 1,
             "the sanitizers reported a fault (or the leak check found leaks): the report is in the log"),
            ("a report and a checker that failed", 9, UNDEFINED, "", 1,
             "the sanitizers reported a fault (or the leak check found leaks): the report is in the log"),
            ("a wrong command line", 2, "", "", 2, "the session refused its command line"),
            ("a hang", 3, "HANG: no progress", "", 3, "the program stood still"),
            ("a report and a hang", 3, UNDEFINED, "", 3, "the program stood still"),
            ("problems", 4, PROBLEMS, "", 4,
             "the game did not do what the session asked; its problems are listed at the end of the log"),
            ("lost its way", 5, "", "", 5, "the session lost its way and put up a main menu by hand"),
            ("not started", 6, "", "", 6, "the session could not start"),
            ("the tracer's crash", 7, "Tracer caught signal 11", "", 7,
             "the leak check could not run: the leak checker's tracer crashed on every try"),
            ("the checker's other failure", 9, "", "", 9,
             "the leak check could not run: the leak checker failed otherwise, as under ptrace"),
            ("the check off", 10, "", "", 10,
             "the leak check was off: detect_leaks=0, or no LeakSanitizer in the build"),
            ("an exit before the verdict", 11, XLIB_EXIT, "", 11,
             "the program ended by itself before its verdict, with no sanitizer report"),
            ("the time-out's TERM", 124, "", TIMEOUT_TERM, 124, "the time-out ended it"),
            ("the time-out's KILL", 137, "", TIMEOUT_KILL, 124, "the time-out ended it"),
            ("a kill -9 from outside", 137, "", "", 137, "the program was killed by signal 9 (SIGKILL)"),
            ("a kill -9 from outside, told by the shell", 137, "", "Killed\n", 137,
             "the program was killed by signal 9 (SIGKILL)"),
            ("an abort", 134, "", "", 134, "the program was killed by signal 6 (SIGABRT)"),
            ("a TERM from outside", 143, "", "", 143, "the program was killed by signal 15 (SIGTERM)"),
            ("a status of no one's", 42, "", "", 42, "the program ended with status 42, which the session never gives"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for what, status, log, note, given, words in table:
                with self.subTest(ended=what):
                    self.assertEqual((given, words), verdict(folder, status, log, note))


# Stand-ins for the session's program: each ends as the session can.
PROGRAMS = {
    "ends": 'echo "long session: done"; exit "$1"',
    "sleeps": 'echo started; exec sleep 30',
    "ignores_term": "trap '' TERM; echo started; sleep 30; sleep 30",
    "kills_itself": 'echo started; kill -9 $$',
    "waits_to_be_killed": 'echo $$ > pid; exec sleep 30',
}


class RunTest(unittest.TestCase):
    def run_program(self, folder, name, *arguments, limit=30, kill_after=30):
        program = os.path.join(folder, name)
        with open(program, "w") as f:
            f.write("#!/bin/sh\n" + PROGRAMS[name] + "\n")
        os.chmod(program, 0o755)
        return shell('long_session_run "$1" "$2" log note "$3" "$4"\n'
                     'long_session_verdict "$RUN_STATUS" log note\n'
                     'echo "$RUN_STATUS $VERDICT_STATUS $VERDICT"', folder, str(limit), str(kill_after), program,
                     *arguments)

    def test_a_run_that_ends_by_itself_keeps_its_status_and_its_output(self):
        with tempfile.TemporaryDirectory() as folder:
            status, out = self.run_program(folder, "ends", "4")
            self.assertEqual(0, status)
            self.assertEqual("4 4 the game did not do what the session asked; its problems are listed at the end "
                             "of the log", out.strip())
            with open(os.path.join(folder, "log")) as f:
                self.assertEqual("long session: done\n", f.read())
            self.assertEqual(0, os.path.getsize(os.path.join(folder, "note")))

    def test_the_time_out_is_told_from_a_kill_from_outside(self):
        with tempfile.TemporaryDirectory() as folder:
            # (program, limit, kill after, status of the run, verdict)
            table = [
                ("sleeps", 1, 30, "124 124 the time-out ended it"),
                ("ignores_term", 1, 1, "137 124 the time-out ended it"),
                ("kills_itself", 30, 30, "137 137 the program was killed by signal 9 (SIGKILL)"),
            ]
            for name, limit, kill_after, out in table:
                with self.subTest(program=name):
                    self.assertEqual((0, out), (lambda r: (r[0], r[1].strip()))(
                        self.run_program(folder, name, limit=limit, kill_after=kill_after)))

    def test_a_kill_9_of_the_running_program_is_its_signal(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "waits_to_be_killed")
            with open(program, "w") as f:
                f.write("#!/bin/sh\n" + PROGRAMS["waits_to_be_killed"] + "\n")
            os.chmod(program, 0o755)
            run = subprocess.Popen(["sh", "-c", ". " + FUNCTIONS + "\nlong_session_run 60 30 log note \"$1\"\n"
                                    "long_session_verdict \"$RUN_STATUS\" log note\n"
                                    "echo \"$RUN_STATUS $VERDICT_STATUS $VERDICT\"", "sh", program],
                                   stdout=subprocess.PIPE, text=True, cwd=folder)
            pid_file = os.path.join(folder, "pid")
            deadline = time.monotonic() + 30
            while not (os.path.exists(pid_file) and os.path.getsize(pid_file) > 0) and time.monotonic() < deadline:
                time.sleep(0.05)
            with open(pid_file) as f:
                os.kill(int(f.read()), signal.SIGKILL)
            out, _ = run.communicate(timeout=60)
            self.assertEqual("137 137 the program was killed by signal 9 (SIGKILL)", out.strip())


if __name__ == "__main__":
    unittest.main()
