#!/usr/bin/env bash
# Plays Stage2 to its win in a real window on a virtual display with SDL's "disk" audio driver,
# which writes what the game plays to a file, and looks for the music and the effects in it. A
# second run is caught by a guard. A third run turns sound off with the settings popup's sound switch first: from then on nothing is heard.
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4 here=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run NAME FRAMES: plays $here/NAME.json, capture in $work/NAME.raw
  # The screenshot keeps the run going for a few seconds past the win, for the jingle.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" \
    "$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$here/$1.json" --frames "$2" --size 540x960 \
    --data-dir "$work/$1-data" --resources "$resources" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1 \
    || { cat "$work/$1.log"; exit 1; }
}
# The play button's click is the one heard on its own: the advert button's sounds with the coins it
# brings, so the play button waits a second, past the coins' last note.
run sound_on 1210
"$check" "$work/sound_on.raw" "$resources/Audio" \
  --present Music,Click,Coins,Step,Key,Door,Win --absent Lose,Alarm,Shock,Fan,Trapdoor
run caught 900
"$check" "$work/caught.raw" "$resources/Audio" --present Music,Click,Step,Alarm,Lose --absent Win,Key,Door,Coins
run sound_off 1180
# The sound switch sits in the settings popup, opened first (half a second of game time); from the
# switch on nothing sounds: no step, key, door, coins or jingle of the win that follows, and silence
# from early in the run to its end.
"$check" "$work/sound_off.raw" "$resources/Audio" --silent-tail 0.25 --absent Step,Key,Door,Coins,Win
