# Sourced by tools/play.sh, tools/test.sh and tools/fuzz.sh: every build
# compiles with clang 16. On a two-core machine it builds the game and its
# tests in about two thirds of GCC 12's time, and its AddressSanitizer runs
# the screen tests faster; clang 16 rather than Debian's default clang 14 for
# its sanitizer runtime. The fuzz build needs clang in any case.
# tools/install-deps.sh installs it; tools/check_install_list.py reads the
# names below.
CC=clang-16
CXX=clang++-16
export CC CXX
