#!/bin/sh
# Installs the Debian 12 packages that building, playing and testing need,
# skipping those that are already there. tools/check_install_list.py says
# whether this list still covers everything the project's files use.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-net1.2-dev
  libgl1-mesa-dev libglu1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev lld
  xvfb xauth xdotool x11-utils libx11-dev libpng-dev python3 valgrind
  python3-cairo python3-numpy lame libmad0-dev"
missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
