#!/bin/sh
# Builds the game and its content (pictures, sounds, music, maps) in build/
# and starts it; tools/test.sh builds the tests and benchmarks.
#   tools/play.sh                 the game, from its splash screen
#   tools/play.sh --map-editor    the map editor, which the menus do not lead to
#   tools/play.sh --help          this text
set -e
. "$(dirname "$0")/usage.sh"
for option in "$@"; do
  case "$option" in
    --map-editor) ;;
    --help) usage; exit 0 ;;
    *) usage_error "unknown option: $option" ;;
  esac
done
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
. tools/compiler.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target corvellan
exec build/corvellan "$@"
