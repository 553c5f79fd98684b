#!/bin/sh
# Builds the game and its content (pictures, sounds, music, maps) in build/
# and starts it; tools/test.sh builds the tests and benchmarks.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
. tools/compiler.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target corvellan
exec build/corvellan "$@"
