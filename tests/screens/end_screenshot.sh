#!/usr/bin/env bash
# The end-of-level screen in a real window on a virtual display: level 1 won (at 540 x 960 and at
# 1080 x 1920), level 1 lost, the skin offers of a win with a full luck bar (the discount skin at
# both sizes, the free skin), and the chest screen of a win with three chest keys held. Each shot
# is taken once the screen has settled and is checked for what must be there.
set -eu
xvfb=$1 tiptoe=$2 save=$3 check=$4 resources=$5 replays=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# name size frames data-dir replay-json: one windowed run ending in a screenshot.
shoot() {
  echo "$5" >"$work/$1.json"
  "$xvfb" -a -s "-screen 0 1200x2000x24" "$tiptoe" --replay "$work/$1.json" --frames "$3" --size "$2" \
    --data-dir "$4" --resources "$resources" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; echo "FAIL: $1 did not run"; exit 1; }
  [ -s "$work/$1.png" ] || { cat "$work/$1.log"; echo "FAIL: no screenshot of $1"; exit 1; }
  [ -z "${TIPTOE_KEEP_SHOTS:-}" ] || cp "$work/$1.png" "$TIPTOE_KEEP_SHOTS/"
}
# Level 1 won by the shipped replay (the end shows at frame 1042); the win screen has filled its
# luck bar and faded its buttons in 2.5 seconds later.
won=$(sed 's/"frames": 700}]}/"frames": 700}, {"frames": 150}]}/' "$replays/Stage1-won.json")
shoot win 540x960 1220 "$work/win-data" "$won"
"$check" "$work/win.png" "$resources" win
shoot win-large 1080x1920 1220 "$work/win-large-data" "$won"
"$check" "$work/win-large.png" "$resources" win
# Caught in level 1: only the failure screen.
shoot lose 540x960 1000 "$work/lose-data" "$(cat "$replays/Stage1-caught.json")"
"$check" "$work/lose.png" "$resources" lose
# A full luck bar: after the win's continue button the luck pool's offer opens, a discount skin
# from the first pool (at both sizes), or a free skin from the luck pool.
offer=$(sed 's#"frames": 700}]}#"frames": 700}, {"frames": 150}, {"click": "UI/Screens/Finished/NormalSuccess/DelayShows/ContinueButton"}, {"frames": 60}]}#' \
  "$replays/Stage1-won.json")
# name sed-expression: a new player's save in data-dir NAME-data, changed by the expression.
fixture() {
  "$tiptoe" --headless --frames 5 --scene Stage1 --data-dir "$work/$1-data" --resources "$resources" >/dev/null 2>&1
  "$save" dump "$work/$1-data/SAVE" | sed "$2" >"$work/$1-save.json"
  "$save" write "$work/$1-save.json" "$work/$1-data/SAVE" >/dev/null
}
fixture skin 's/"luck": [0-9]*/"luck": 100/; s/"luckSkin": "[A-Z0-9_]*"/"luckSkin": "DISCOUNT_SKIN1"/'
shoot skin 540x960 1300 "$work/skin-data" "$offer"
"$check" "$work/skin.png" "$resources" skin
fixture skin-large 's/"luck": [0-9]*/"luck": 100/; s/"luckSkin": "[A-Z0-9_]*"/"luckSkin": "DISCOUNT_SKIN1"/'
shoot skin-large 1080x1920 1300 "$work/skin-large-data" "$offer"
"$check" "$work/skin-large.png" "$resources" skin
fixture free 's/"luck": [0-9]*/"luck": 100/; s/"luckSkin": "[A-Z0-9_]*"/"luckSkin": "LUCY_SKIN"/'
shoot free 540x960 1300 "$work/free-data" "$offer"
"$check" "$work/free.png" "$resources" free
# Three keys held: after the win's continue button the chest screen opens.
"$tiptoe" --headless --frames 5 --scene Stage1 --data-dir "$work/chest-data" --resources "$resources" >/dev/null 2>&1
"$save" dump "$work/chest-data/SAVE" | sed 's/"chance": [0-9]*/"chance": 3/' >"$work/chest-save.json"
"$save" write "$work/chest-save.json" "$work/chest-data/SAVE" >/dev/null
chest=$(sed 's#"frames": 700}]}#"frames": 700}, {"frames": 150}, {"click": "UI/Screens/Finished/NormalSuccess/DelayShows/ContinueButton"}, {"frames": 60}]}#' \
  "$replays/Stage1-won.json")
shoot chest 540x960 1300 "$work/chest-data" "$chest"
"$check" "$work/chest.png" "$resources" chest
echo "ok: win, loss, skin offer and chest screens"
