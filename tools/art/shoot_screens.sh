#!/bin/sh
# Shoots the game's screens for a person to review the pictures in place:
#   sh tools/art/shoot_screens.sh BUILD
# Runs BUILD/corvellan on an X server of its own (Xvfb), drives it with
# xdotool through the screens as a player would (splash, main menu,
# settings, credits, campaign menu, the new campaign's letter, the campaign
# map, a mission's briefing and the start of its battle) and saves each as
# BUILD/screenshots/review-*.png.
# The game runs in a scratch folder whose data/ links to BUILD/data/, so
# whatever it saves stays there. Needs Xvfb, xdotool and ImageMagick's import.
set -e
build=$(cd "${1:?usage: shoot_screens.sh BUILD}" && pwd)
out="$build/screenshots"
mkdir -p "$out"
scratch=$(mktemp -d)
cp -as "$build/data" "$scratch/data"
ln -s "$build/corvellan" "$scratch/corvellan"

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$scratch/xvfb.log" &
server=$!
exec 3>&-
game=""
finish() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT
for _ in $(seq 50); do
    [ -s "$scratch/display" ] && break
    sleep 0.2
done
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY SDL_AUDIODRIVER=dummy SDL_MOUSE_RELATIVE=0

# The screen, once it has stopped changing for a moment (the start-up
# preloads everything first; transitions take a second).
shoot() {
    sleep "${2:-2}"
    import -window root "$out/review-$1.png"
    echo "$out/review-$1.png"
}
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
}

"$scratch/corvellan" >"$scratch/game.out" 2>"$scratch/game.err" &
game=$!
shoot splash 4
# Past the splash: wait for the main menu's backdrop (a blue sky at the top left).
for _ in $(seq 60); do
    import -window root "$scratch/now.png"
    blue=$(convert "$scratch/now.png" -crop 8x8+4+300 -resize 1x1 -format '%[fx:int(255*b)-int(255*r)]' info:)
    [ "$blue" -gt 40 ] && break
    sleep 1
done
shoot main-menu 3
click 510 358
shoot settings
click 761 287
shoot main-menu-again
click 500 406
shoot credits-first-page 3
shoot credits-later-page 5
xdotool key Escape
shoot main-menu-after-credits
click 510 311
shoot campaign-menu
click 510 362
shoot new-campaign-letter
xdotool type --delay 60 "Hale"
shoot new-campaign-letter-named 1
click 766 701
shoot campaign-map 4
# The first mission's flag: its briefing; its card into the deck, and on
# into the battle, which opens with the commanders speaking.
click 950 670
shoot briefing 3
click 638 242
shoot briefing-card-in-deck 1
click 895 709
shoot battle-start 6
shoot battle-dialog 4
click 512 700
shoot battle-dialog-next-page 4
xdotool key Escape
shoot battle-after-dialog 3
xdotool key Escape
shoot battle-pause-menu 2
