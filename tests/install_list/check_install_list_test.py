#!/usr/bin/python3
"""tools/check_install_list.py must find what the install list lacks: each
package taken off the list is named, with what uses it."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "tools", "check_install_list.py")
LIST = os.path.join(ROOT, "tools", "install-deps.sh")

# A package of the list and a line the check must print without it: a Python
# module, programs that CMake, the sound script and the screen tests run, the
# compiler and linker that every build uses, and a library that CMake asks
# pkg-config for.
TAKEN_OFF = [
    ("python3-cairo", "python module 'cairo' (used by tools/art/"),
    ("python3-numpy", "python module 'numpy' (used by tools/"),
    ("lame", "program 'lame' (used by tools/sound/synth.py)"),
    ("xdotool", "program 'xdotool' (used by tests/CMakeLists.txt)"),
    ("clang-16", "program 'clang++-16' (used by tools/compiler.sh)"),
    ("lld", "program 'ld.lld' (used by CMakeLists.txt)"),
    ("libsdl-net1.2-dev", "pkg-config library 'SDL_net' (used by CMakeLists.txt)"),
]


def run_check(list_path):
    return subprocess.run([sys.executable, CHECK, "--list", list_path], capture_output=True, text=True)


class CheckInstallListTest(unittest.TestCase):
    def test_the_shipped_list_covers_everything(self):
        result = run_check(LIST)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)

    def test_each_package_taken_off_the_list_is_named(self):
        with open(LIST) as f:
            script = f.read()
        for package, _ in TAKEN_OFF:
            script, count = re.subn(r"(?<=[\s\"])" + re.escape(package) + r"(?=[\s\"])", "", script)
            self.assertEqual(1, count, package + " is not on the list")
        with tempfile.TemporaryDirectory() as folder:
            reduced = os.path.join(folder, "install-deps.sh")
            with open(reduced, "w") as f:
                f.write(script)
            result = run_check(reduced)
        self.assertEqual(1, result.returncode, result.stdout + result.stderr)
        for package, line in TAKEN_OFF:
            with self.subTest(package=package):
                named = [l for l in result.stdout.splitlines() if l.startswith(line)]
                self.assertTrue(named, f"no line starting {line!r} in:\n{result.stdout}")
                self.assertIn(package, named[0])


if __name__ == "__main__":
    unittest.main()
