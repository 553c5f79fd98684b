#!/usr/bin/python3
"""Names the tests of a ctest run that failed only because LeakSanitizer's
checker itself failed at the test program's end.

In the sanitizer build every test program ends with LeakSanitizer's check,
which stops the program's threads with a tracer of its own. Now and then that
tracer crashes ("Tracer caught signal 11", then "LeakSanitizer has
encountered a fatal error"): a fault of the sanitizer runtime that ends the
program with the status of a sanitizer report, although every case passed
and nothing was reported. Such a test is worth running again; any other
failure is not, and neither is a leak, which LeakSanitizer reports as such.

    python3 tools/leak_checker_failures.py LOG

LOG is ctest's Testing/Temporary/LastTest.log. Prints the name of each failed
test whose only fault was the checker's, one a line, and exits 0 when every
failed test is one of them; exits 1, naming none, when any test failed in
another way: a failed case, a sanitizer's report, a crash, a time-out.
"""

import re
import sys

BLOCK_START = re.compile(r"^\d+/\d+ Testing: (.+)$")
CHECKER_FAILED = "LeakSanitizer has encountered a fatal error"
ALL_CASES_PASSED = "[  PASSED  ]"
# What a failed case, or a report of any sanitizer, leaves in the output.
OTHER_FAULTS = re.compile(r"\[  FAILED  \]|==\d+==ERROR: |runtime error:")


def read_results(log):
    """Each test's name, whether it passed, and its output, in the log's order."""
    results = []
    name = None
    output = []
    in_output = False
    passed = False
    for line in log.splitlines():
        start = BLOCK_START.match(line)
        if start:
            if name is not None:
                results.append((name, passed, "\n".join(output)))
            name, output, in_output, passed = start.group(1), [], False, False
        elif name is None:
            continue
        elif line == "Output:":
            in_output = True
        elif line == "<end of output>":
            in_output = False
        elif in_output:
            if not line.startswith("-----") or output:
                output.append(line)
        elif line == "Test Passed.":
            passed = True
    if name is not None:
        results.append((name, passed, "\n".join(output)))
    return results


def only_the_checker_failed(output):
    """Every case passed, then the checker failed, and nothing was reported."""
    end_of_cases = output.rfind(ALL_CASES_PASSED)
    return end_of_cases >= 0 and CHECKER_FAILED in output[end_of_cases:] and not OTHER_FAULTS.search(output)


def main(arguments):
    if len(arguments) != 1:
        sys.stderr.write("usage: leak_checker_failures.py LOG\n")
        return 2
    with open(arguments[0], errors="replace") as f:
        results = read_results(f.read())
    failed = [(name, output) for name, passed, output in results if not passed]
    if not all(only_the_checker_failed(output) for _, output in failed):
        return 1
    for name, _ in failed:
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
