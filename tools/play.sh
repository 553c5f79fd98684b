#!/bin/sh
# Builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
. tools/compiler.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/corvellan "$@"
