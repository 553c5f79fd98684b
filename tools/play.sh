#!/bin/sh
# Builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/corvellan ]; then
  exec build/corvellan "$@"
else
  echo "Built the game model, its tools and tests. The playable program (its screens) is not written yet."
fi
