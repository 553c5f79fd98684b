#!/bin/sh
# Copies the game's typewriter face from Debian's fonts-courier-prime into
# data/fonts/: "Courier Prime.otf" byte for byte as typewriter.ttf (FreeType
# reads it by its contents, whatever the name; converting it would make a
# modified version of the font), and its copyright and licence (SIL Open
# Font License 1.1) as typewriter.LICENSE. The layouts of the screens follow
# this face's metrics, so it is not to be swapped lightly.
set -e
cd "$(dirname "$0")/.."
FACE="/usr/share/fonts/opentype/courier-prime/Courier Prime.otf"
COPYRIGHT=/usr/share/doc/fonts-courier-prime/copyright
if [ ! -f "$FACE" ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO=sudo; fi
  $SUDO apt-get install -y -qq fonts-courier-prime
fi
mkdir -p data/fonts
cp "$FACE" data/fonts/typewriter.ttf
{
  echo "data/fonts/typewriter.ttf is \"Courier Prime.otf\" (Courier Prime, regular)"
  echo "from Debian's package fonts-courier-prime, unmodified and renamed only."
  echo "Its copyright and licence, as the package states them:"
  echo
  cat "$COPYRIGHT"
} >data/fonts/typewriter.LICENSE
