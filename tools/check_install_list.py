#!/usr/bin/python3
"""Says whether tools/install-deps.sh installs everything that the build, the
tests, the fuzzers and the content scripts use.

A machine with a package installed by hand hides a missing install step, so
this looks at what the project's files use, never at what this machine
happens to have:

- every Python module that a script of the project imports (not the standard
  library, not the project's own modules);
- every program that the build looks up (find_program in the CMake files),
  that it links with (-fuse-ld), that it compiles with (tools/compiler.sh),
  that a Python script runs (subprocess), or that the scripts under tools/
  call by name (SCRIPT_PROGRAMS below);
- every library that the CMake files ask pkg-config for.

Each must come from a Debian package that a new Debian 12 machine has
(priority required or important) or that the install list brings in, itself
or as a dependency. Prints one line for each gap, naming what is used and the
package that provides it, and exits 1; exits 0 when there is none.

Run with Debian's python3 (the one the build runs the content scripts with)
after tools/install-deps.sh, from anywhere:

    /usr/bin/python3 tools/check_install_list.py [--list FILE]
"""

import argparse
import importlib.util
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# What tools/test.sh, tools/play.sh and tools/fuzz.sh run by name besides the
# programs that the CMake files look up and the compilers.
SCRIPT_PROGRAMS = ["cmake", "ctest", "ninja", "pkg-config", "python3"]

SKIPPED_FOLDERS = {".git", "__pycache__"}
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

SUBPROCESS_CALL = re.compile(
    r"subprocess\.(?:run|call|check_call|check_output|Popen)\(\s*\[\s*['\"]([\w.+-]+)['\"]")
LINKER_CHOICE = re.compile(r"-fuse-ld=([\w.+-]+)")
FIND_PROGRAM = re.compile(r"find_program\s*\(\s*\w+\s+([^)]*)\)", re.IGNORECASE)
PKG_CHECK_MODULES = re.compile(r"pkg_check_modules\s*\(\s*\w+\s+([^)]*)\)", re.IGNORECASE)
FIND_PROGRAM_KEYWORDS = {"NAMES", "NAMES_PER_DIR", "PATHS", "HINTS", "PATH_SUFFIXES", "DOC", "REQUIRED",
                         "NO_DEFAULT_PATH", "NO_CACHE", "NO_CMAKE_PATH", "NO_SYSTEM_ENVIRONMENT_PATH"}
PKG_CHECK_KEYWORDS = {"REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL", "NO_CMAKE_PATH",
                      "NO_CMAKE_ENVIRONMENT_PATH"}


def project_files(suffixes, names=()):
    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = [d for d in subfolders
                         if d not in SKIPPED_FOLDERS and not d.startswith("build")]
        for name in files:
            if name.endswith(suffixes) or name in names:
                yield os.path.join(folder, name)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def relative(path):
    return os.path.relpath(path, ROOT)


def listed_packages(list_path):
    """The PACKAGES="..." words of the install script."""
    match = re.search(r'^PACKAGES="([^"]*)"', read(list_path), re.MULTILINE)
    if not match:
        sys.exit(f"{list_path} has no PACKAGES=\"...\" list")
    return match.group(1).split()


def packages_brought_in(listed):
    """The packages a new machine has plus the list and all it depends on."""
    have = set(listed)
    query = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Priority}\n"],
                           capture_output=True, text=True).stdout
    for line in query.splitlines():
        words = line.split()
        if len(words) == 2 and words[1] in ("required", "important"):
            have.add(words[0])
    depends = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
         "--no-breaks", "--no-replaces", "--no-enhances"] + listed,
        capture_output=True, text=True).stdout
    for line in depends.splitlines():
        if line and not line.startswith(" "):
            have.add(line.strip("<>").split(":")[0])
    return have


def owning_packages(paths):
    """Path -> the Debian package that installed the file, for those that
    one did. One dpkg call for all: each call reads dpkg's whole database."""
    # Debian 12 merged /bin into /usr/bin, but dpkg knows some files by their
    # old path only: ask for both.
    asked = {}  # a path dpkg may know -> the paths asked for that lead to it
    for path in paths:
        real = os.path.realpath(path)
        asked.setdefault(real, []).append(path)
        if real.startswith("/usr/"):
            asked.setdefault(real[len("/usr"):], []).append(path)
    result = subprocess.run(["dpkg", "-S"] + sorted(asked), capture_output=True, text=True)
    owners = {}
    for line in result.stdout.splitlines():
        packages, _, owned = line.partition(": ")
        for path in asked.get(owned, []):
            owners.setdefault(path, packages.split(",")[0].split(":")[0].strip())
    return owners


def debian_package_named(name):
    """The name if Debian has a package of that name, else None."""
    result = subprocess.run(["apt-cache", "show", "--no-all-versions", name], capture_output=True, text=True)
    return name if result.returncode == 0 and result.stdout.strip() else None


def imported_modules():
    """Module name -> the first script that imports it, for modules that are
    neither the standard library nor the project's own."""
    own = set()
    imports = {}
    for path in project_files((".py",)):
        own.add(os.path.basename(path)[:-3])
        own.add(os.path.basename(os.path.dirname(path)))
        for line in read(path).splitlines():
            match = re.match(r"\s*(?:import|from)\s+([A-Za-z_]\w*)", line)
            if match:
                imports.setdefault(match.group(1), relative(path))
    standard = set(sys.stdlib_module_names) | set(sys.builtin_module_names)
    return {m: where for m, where in sorted(imports.items()) if m not in own and m not in standard}


def cmake_words(pattern, keywords):
    """The words of every matching CMake call, less its keywords and
    variables: program or module names, with the file that names them."""
    found = {}
    for path in project_files((".cmake",), ("CMakeLists.txt",)):
        for match in pattern.finditer(read(path)):
            for word in match.group(1).split():
                if word.upper() in keywords or "$" in word or "/" in word:
                    continue
                found.setdefault(word, relative(path))
    return found


def cmake_program_lookups():
    """Every name that find_program looks for; stops at PATHS and the like,
    whose words are folders."""
    found = {}
    for path in project_files((".cmake",), ("CMakeLists.txt",)):
        for match in FIND_PROGRAM.finditer(read(path)):
            for word in match.group(1).split():
                if word.upper() in FIND_PROGRAM_KEYWORDS - {"NAMES", "NAMES_PER_DIR", "REQUIRED"}:
                    break
                if word.upper() in FIND_PROGRAM_KEYWORDS or "$" in word:
                    continue
                found.setdefault(word, relative(path))
    return found


def linkers_chosen():
    """Every linker that the CMake files pick by name: -fuse-ld=NAME runs
    ld.NAME."""
    found = {}
    for path in project_files((".cmake",), ("CMakeLists.txt",)):
        for match in LINKER_CHOICE.finditer(read(path)):
            found.setdefault("ld." + match.group(1), relative(path))
    return found


def compilers_chosen():
    """The compilers that tools/compiler.sh sets for every build (CC=, CXX=)."""
    path = os.path.join(ROOT, "tools", "compiler.sh")
    return {name: relative(path) for name in re.findall(r"^\s*(?:CC|CXX)=([\w.+-]+)", read(path), re.MULTILINE)}


def programs_used():
    programs = cmake_program_lookups()
    for program, where in compilers_chosen().items():
        programs.setdefault(program, where)
    for program, where in linkers_chosen().items():
        programs.setdefault(program, where)
    for path in project_files((".py",)):
        for match in SUBPROCESS_CALL.finditer(read(path)):
            programs.setdefault(match.group(1), relative(path))
    for name in SCRIPT_PROGRAMS:
        programs.setdefault(name, "tools/*.sh")
    return programs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list", default=os.path.join(ROOT, "tools", "install-deps.sh"),
                        help="the install script whose PACKAGES list is checked")
    arguments = parser.parse_args()

    have = packages_brought_in(listed_packages(arguments.list))
    used = []  # (kind, name, where, installed path or None, guessed package)
    for module, where in imported_modules().items():
        spec = importlib.util.find_spec(module)
        used.append(("python module", module, where, spec.origin if spec else None, "python3-" + module.lower()))
    for program, where in sorted(programs_used().items()):
        # Only the system's own folders: a program under /usr/local or a
        # home folder is one that a new machine lacks.
        used.append(("program", program, where, shutil.which(program, path=SYSTEM_PATH), program.lower()))
    for module, where in sorted(cmake_words(PKG_CHECK_MODULES, PKG_CHECK_KEYWORDS).items()):
        result = subprocess.run(["pkg-config", "--path", module], capture_output=True, text=True)
        used.append(("pkg-config library", module, where,
                     result.stdout.strip() if result.returncode == 0 else None, None))

    owners = owning_packages([path for _, _, _, path, _ in used if path])
    gaps = []
    for kind, name, where, path, guess in used:
        if not path:
            package = guess and debian_package_named(guess)
            hint = f"Debian's {package} provides it" if package else "find the Debian package that provides it"
            gaps.append(f"{kind} '{name}' (used by {where}) is not installed: {hint}; add it to the install list")
        elif path not in owners:
            gaps.append(f"{kind} '{name}' (used by {where}) is {path}, which no Debian package installed: "
                        "a new machine lacks it")
        elif owners[path] not in have:
            gaps.append(f"{kind} '{name}' (used by {where}) comes from the Debian package {owners[path]}, "
                        "which the install list does not bring in")

    for gap in gaps:
        print(gap)
    if gaps:
        print(f"{relative(arguments.list)} lacks what a new machine needs (see above).")
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main())
