#!/usr/bin/python3
"""Makes every picture and frame animation of the game.

    make_art.py --out BUILD/data --manifest BUILD/content/art.manifest [--jobs N] [--only PREFIX]

The build runs it (tools/art/CMakeLists.txt) whenever a script here changes.
Each module below hands out jobs; the jobs run in parallel processes and each
writes its files under --out and returns their paths. The manifest lists
every file made, one path relative to --out a line, and is written last, so
a failed run leaves no manifest and runs again. Files of an earlier run that
are no longer made are removed, so the game never loads a stale picture.

Needs Debian's python3-cairo (run it with /usr/bin/python3).
"""

import argparse
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gui_art  # noqa: E402
import icons_art  # noqa: E402
import scenes_art  # noqa: E402
import terrain_art  # noqa: E402
import unit_art  # noqa: E402

MODULES = (unit_art, terrain_art, gui_art, icons_art, scenes_art)


def all_jobs():
    """(name, weight, function, arguments) of every job, heaviest first so
    that the slow ones start early and the processes finish together."""
    jobs = []
    for module in MODULES:
        jobs.extend(module.jobs())
    names = [job[0] for job in jobs]
    assert len(names) == len(set(names)), "two jobs share a name"
    return sorted(jobs, key=lambda job: (-job[1], job[0]))


def run_job(job):
    name, _, function, arguments, out = job
    started = time.time()
    written = function(out, *arguments)
    return name, written, time.time() - started


def read_manifest(path):
    try:
        with open(path, encoding="utf-8") as manifest:
            return [line.rstrip("\n") for line in manifest if line.strip()]
    except OSError:
        return []


def available_cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the data/ folder to write into")
    parser.add_argument("--manifest", required=True, help="the list of files made")
    parser.add_argument("--jobs", type=int, default=available_cores())
    parser.add_argument("--only", default="", help="run only the jobs whose name starts with this (no manifest)")
    parser.add_argument("--times", action="store_true", help="print each job's time")
    args = parser.parse_args()

    jobs = [job[:4] + (args.out,) for job in all_jobs() if job[0].startswith(args.only)]
    started = time.time()
    written = []
    timings = []
    if args.jobs > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            for name, files, seconds in pool.imap_unordered(run_job, jobs, chunksize=1):
                written.extend(files)
                timings.append((seconds, name))
    else:
        for job in jobs:
            name, files, seconds = run_job(job)
            written.extend(files)
            timings.append((seconds, name))

    duplicates = sorted(set(path for path in written if written.count(path) > 1))
    if duplicates:
        print("make_art.py: made twice: " + ", ".join(duplicates), file=sys.stderr)
        return 1
    if args.times:
        for seconds, name in sorted(timings, reverse=True):
            print("%7.2f s  %s" % (seconds, name))
    print("make_art.py: %d files in %.1f s on %d processes" % (len(written), time.time() - started, args.jobs))
    if args.only:
        return 0

    for stale in sorted(set(read_manifest(args.manifest)) - set(written)):
        path = os.path.join(args.out, stale)
        if os.path.isfile(path) and not os.path.islink(path):
            os.remove(path)

    os.makedirs(os.path.dirname(os.path.abspath(args.manifest)), exist_ok=True)
    temporary = args.manifest + ".new"
    with open(temporary, "w", encoding="utf-8") as manifest:
        manifest.write("".join(path + "\n" for path in sorted(written)))
    os.replace(temporary, args.manifest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
