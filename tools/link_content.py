#!/usr/bin/env python3
"""Links the generated content of another build folder into this one.

    link_content.py --from OTHER/data --source-manifest OTHER/content/X.manifest
                    --out THIS/data --manifest THIS/content/X.manifest

Every file that the other build's manifest lists becomes a symbolic link in
this build's data/ folder; links of an older run that the manifest no longer
lists are removed. The manifest written here is the same list, so that this
build's tests know the same files. Python 3 standard library only.
"""

import argparse
import os
import sys


def read_manifest(path):
    try:
        with open(path, encoding="utf-8") as manifest:
            return [line.rstrip("\n") for line in manifest if line.strip()]
    except OSError:
        return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--from", dest="source", required=True)
    parser.add_argument("--source-manifest", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--manifest", required=True)
    args = parser.parse_args()

    names = read_manifest(args.source_manifest)
    if not names:
        print("link_content.py: %s lists no files; build that folder first" % args.source_manifest,
              file=sys.stderr)
        return 1

    for old in set(read_manifest(args.manifest)) - set(names):
        path = os.path.join(args.out, old)
        if os.path.islink(path):
            os.remove(path)

    for name in names:
        target = os.path.join(os.path.abspath(args.source), name)
        link = os.path.join(args.out, name)
        if not os.path.exists(target):
            print("link_content.py: %s is missing" % target, file=sys.stderr)
            return 1
        os.makedirs(os.path.dirname(link), exist_ok=True)
        if os.path.islink(link) and os.readlink(link) == target:
            continue
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(target, link)

    temporary = args.manifest + ".new"
    with open(temporary, "w", encoding="utf-8") as manifest:
        manifest.write("".join(name + "\n" for name in names))
    os.replace(temporary, args.manifest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
