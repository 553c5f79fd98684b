#!/usr/bin/python3
"""tools/leak_checker_failures.py must name a test only when the one fault in
its output is LeakSanitizer's own failure at the program's end, so that
test.sh runs again nothing that failed for real."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "leak_checker_failures.py")

CASES_PASSED = """[==========] 3 tests from 1 test suite ran. (12 ms total)
[  PASSED  ] 3 tests."""
# As a test program ended once, its threads' memory logged (log_threads=1).
CHECKER_FAILED = """==4243==Processing thread 4242.
==4243==Stack at 0x7ffc54a44000-0x7ffc55244000 (SP = 0x7ffc55242290).
==4243==TLS at 0x7f8728ca3000-0x7f8728ca4240.
==4243==DTLS 11 at 0x000000002c33-0x001800003d35.
Tracer caught signal 11: addr=0x2c38 pc=0x55b2ca85909a sp=0x7f871845cd10
==4242==LeakSanitizer has encountered a fatal error.
==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)"""
LEAKED = """==4242==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 77 byte(s) in 1 object(s) allocated from:
    #0 0x55d0c0ffee00 in malloc

SUMMARY: AddressSanitizer: 77 byte(s) leaked in 1 allocation(s)."""
CASE_FAILED = """[==========] 3 tests from 1 test suite ran. (12 ms total)
[  PASSED  ] 2 tests.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] Suite.Case"""
MEMORY_FAULT = """[ RUN      ] Suite.Case
==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010
SUMMARY: AddressSanitizer: heap-use-after-free"""
# A report of a check built to let the program go on: no summary follows.
UNDEFINED = """[ RUN      ] Suite.Case
map.cpp:12:5: runtime error: signed integer overflow
[       OK ] Suite.Case (1 ms)"""


def block(number, name, output, passed):
    return f"""{number}/9 Testing: {name}
{number}/9 Test: {name}
Command: "/build/tests/{name}"
Directory: /build/tests
"{name}" start time: Dec 16 23:40 UTC
Output:
----------------------------------------------------------
{output}
<end of output>
Test time =   4.08 sec
----------------------------------------------------------
{"Test Passed." if passed else "Test Failed."}
"{name}" end time: Dec 16 23:40 UTC
"{name}" time elapsed: 00:00:04
----------------------------------------------------------
"""


def run_tool(tests):
    """tests: (name, output, passed) in the order ctest ran them."""
    log = "Start testing: Dec 16 23:40 UTC\n----------------------------------------------------------\n"
    log += "".join(block(i + 1, name, output, passed) for i, (name, output, passed) in enumerate(tests))
    log += "\nEnd testing: Dec 16 23:41 UTC\n"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "LastTest.log")
        with open(path, "w") as f:
            f.write(log)
        result = subprocess.run([sys.executable, TOOL, path], capture_output=True, text=True)
    return result.returncode, result.stdout.split()


class LeakCheckerFailuresTest(unittest.TestCase):
    def test_failed_tests_are_named_only_when_the_checker_alone_failed(self):
        passed = ("test_model", CASES_PASSED, True)
        checker = ("test_media", CASES_PASSED + "\n" + CHECKER_FAILED, False)
        checker_too = ("test_versus_3of8", CASES_PASSED + "\n" + CHECKER_FAILED, False)
        # (what failed, tests of the run, exit status, names printed)
        table = [
            ("nothing", [passed], 0, []),
            ("the checker", [passed, checker], 0, ["test_media"]),
            ("the checker in two programs", [checker, passed, checker_too], 0, ["test_media", "test_versus_3of8"]),
            ("the checker, which could not stop the threads",
             [("test_tables", CASES_PASSED + "\n" + CHECKER_FAILED.split("\n", 5)[5], False)], 0, ["test_tables"]),
            ("a leak", [passed, ("test_files", CASES_PASSED + "\n" + LEAKED, False)], 1, []),
            ("a case, then the checker", [("test_ai", CASE_FAILED + "\n" + CHECKER_FAILED, False)], 1, []),
            ("a memory fault", [("test_fog", MEMORY_FAULT, False)], 1, []),
            ("a leak in a program that a case ran, then the checker",
             [("test_program", LEAKED + "\n[       OK ] Suite.Case (9 ms)\n" + CASES_PASSED + "\n" + CHECKER_FAILED,
               False)], 1, []),
            ("undefined behaviour, then the checker",
             [("test_fog", UNDEFINED + "\n" + CASES_PASSED + "\n" + CHECKER_FAILED, False)], 1, []),
            ("a child's checker before the cases ended, then a crash",
             [("test_utils", "[ RUN      ] Suite.Case\n" + CHECKER_FAILED, False)], 1, []),
            ("a child's checker among the cases, then the program at its end",
             [("test_utils", "[ RUN      ] Suite.Case\n" + CHECKER_FAILED + "\n[       OK ] Suite.Case (3 ms)\n" +
               CASES_PASSED, False)], 1, []),
            ("a time-out after the cases", [("test_maps", CASES_PASSED, False)], 1, []),
            ("the checker and, elsewhere, a case", [checker, ("test_ai", CASE_FAILED, False)], 1, []),
        ]
        for what, tests, status, names in table:
            with self.subTest(failed=what):
                self.assertEqual((status, names), run_tool(tests))


if __name__ == "__main__":
    unittest.main()
