#!/usr/bin/env bash
# Buying ad removal in a real window on a virtual display: level 1's remove-ads button opens the
# store's purchase sheet; its confirm closes it, the tip "Purchase Success" shows and the button
# hides. From then on the adverts stop: the skip wins without a video, the end-of-level screen has
# no banner. A restart with the progress record deleted gets ad removal back from the store.
set -eu
xvfb=$1 tiptoe=$2 check=$3 advert_check=$4 resources=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
play() {  # name frames replay-json [more options]
  echo "$3" >"$work/$1.json"
  local name=$1 frames=$2
  shift 3
  # --frames ends the run at the shot, before the replay's end; that stop is reported, not failed.
  "$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/$name.json" --frames "$frames" --size 540x960 \
    --data-dir "$data" --resources "$resources" --screenshot "$work/$name.png" "$@" >"$work/$name.log" 2>&1 || true
  [ -s "$work/$name.png" ] || { cat "$work/$name.log"; echo "FAIL: no screenshot of $name"; exit 1; }
}
expect() {  # checker look name
  "$1" "$2" "$work/$3.png" || { grep -E "store|Purchase|ads:|SDKManager" "$work/$3.log"; echo "FAIL: $3"; exit 1; }
}
open_sheet='{"frames": 20}, {"click": "UI/Screens/Prepare/RemoveADSButton"}, {"frames": 30}'
play sheet 50 "{\"scene\": \"Stage1\", \"seed\": 1, \"expect\": \"running\", \"segments\": [$open_sheet]}" --store sheet
expect "$check" sheet sheet
[ ! -e "$data/store-receipts.json" ] || { echo "FAIL: a receipt before the confirm"; exit 1; }
# The answer comes a frame after the confirm, the tip half a second later.
play bought 100 "{\"scene\": \"Stage1\", \"seed\": 1, \"expect\": \"running\", \"segments\": [$open_sheet,
  {\"click\": \"Store/PurchaseSheet/Card/ConfirmButton\"}, {\"frames\": 60}]}" --store sheet
expect "$check" tip bought
grep -q '"method":"QB_purchase","args":\["com.parsleyhaze.coppermoths.android.no_ads","3.99","USD"\]' \
  "$data/native-calls.jsonl" || { echo "FAIL: no purchase call in native-calls.jsonl"; exit 1; }
grep -q '"product": "com.parsleyhaze.coppermoths.android.no_ads"' "$data/store-receipts.json" ||
  { echo "FAIL: no receipt"; exit 1; }
# The skip wins at once, with no video...
play skip 120 '{"scene": "Stage1", "seed": 1, "expect": "won",
  "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 30},
               {"click": "UI/Screens/Start/SkipButton"}, {"frames": 600}]}' --ads fill
expect "$advert_check" no-banner skip
grep -q "reached won, as expected" "$work/skip.log" || { cat "$work/skip.log"; echo "FAIL: the skip did not win at once"; exit 1; }
# ...and a lost level's end screen shows no banner.
play caught 900 '{"scene": "Stage1", "seed": 1, "expect": "caught",
  "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"stick": [0, 0.99], "frames": 900}]}' --ads fill
grep -q "reached caught, as expected" "$work/caught.log" || { cat "$work/caught.log"; echo "FAIL: not caught"; exit 1; }
expect "$advert_check" no-banner caught
# A new start with the progress record lost: the store's restore brings ad removal back.
rm "$data/SAVE"
play restored 30 '{"scene": "Stage1", "seed": 1, "expect": "running", "segments": [{"frames": 60}]}'
expect "$check" no-sheet restored
grep -q "restoreSuccess" "$data/native-calls.jsonl" || { echo "FAIL: no restore reported"; exit 1; }
echo "store: sheet, purchase, no adverts and restore as expected"
