#!/bin/sh
# Shoots the game's screens for a person to review the pictures in place:
#   sh tools/art/shoot_screens.sh BUILD
# Runs BUILD/corvellan on an X server of its own (Xvfb), drives it with
# xdotool through the screens as a player would (splash, main menu,
# tutorial chooser, settings, credits, campaign menu, the new campaign's
# letter, the campaign map, a mission's briefing and the start of its
# battle; then, started again, the first lesson) and saves each as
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

# Starts the game and waits past the splash for the main menu's backdrop
# (the flag's blue at the left edge); the first start shoots the splash.
start_game() {
    [ -z "$game" ] || { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
    "$scratch/corvellan" >>"$scratch/game.out" 2>>"$scratch/game.err" &
    game=$!
    [ "$1" != splash ] || shoot splash 4
    for _ in $(seq 60); do
        import -window root "$scratch/now.png"
        blue=$(convert "$scratch/now.png" -crop 8x8+4+300 -resize 1x1 -format '%[fx:int(255*b)-int(255*r)]' info:)
        [ "$blue" -gt 40 ] && break
        sleep 1
    done
}

start_game splash
shoot main-menu 3
# The main menu's items, centred one under the other.
tutorial_y=264 campaign_y=312 settings_y=408 credits_y=456
click 510 $tutorial_y
shoot tutorial-menu
click 237 723
shoot main-menu-after-tutorial-menu
click 510 $settings_y
shoot settings
click 761 287
shoot main-menu-again
click 500 $credits_y
shoot credits-first-page 3
shoot credits-later-page 5
xdotool key Escape
shoot main-menu-after-credits
click 510 $campaign_y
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

# A second start for the first lesson, with its tutorial panel.
start_game
click 510 $tutorial_y
shoot tutorial-menu-again
click 793 723
shoot tutorial-battle 8
