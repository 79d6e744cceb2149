#!/usr/bin/env bash
# The desktop adverts in a real window on a virtual display: the try-out scene asks for a rewarded
# video (shot while it counts down) and, in a second run, for the banner (shot once it has loaded);
# in level 1, the skip button of the start screen shows the rewarded video, which then wins the level,
# and a caught spy's end-of-level screen shows the banner, which the retry takes away.
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # name expected-look frames replay-json
  echo "$4" >"$work/$1.json"
  # --frames ends the run at the shot, before the replay's end; that stop is reported, not failed.
  "$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/$1.json" --ads fill --frames "$3" \
    --size 540x960 --data-dir "$work/$1-data" --resources "$resources" --screenshot "$work/$1.png" \
    >"$work/$1.log" 2>&1 || true
  [ -s "$work/$1.png" ] || { cat "$work/$1.log"; echo "FAIL: no screenshot of $1"; exit 1; }
  "$check" "$2" "$work/$1.png" || { grep -E "ads:|SDKManager" "$work/$1.log"; exit 1; }
}
shoot() {  # name button frames-before-click frames-after-click
  run "$1" "$1" $(($3 + $4)) "{\"scene\": \"TryAdverts\", \"seed\": 1, \"expect\": \"running\",
    \"segments\": [{\"frames\": $3}, {\"click\": \"Panel/$2\"}, {\"frames\": $4}]}"
}
# A rewarded video is available a second after start-up; the shot comes a second into its countdown.
shoot rewarded RewardedButton 90 60
# The banner reloads on request and shows half a second later.
shoot banner BannerButton 30 90
# Skipping level 1 from its start screen: the rewarded video counts down over the level...
skip='{"scene": "Stage1", "seed": 1, "expect": "won",
  "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 90},
               {"click": "UI/Screens/Start/SkipButton"}, {"frames": 900}]}'
run skip rewarded 150 "$skip"
# ...and, watched to the end, closes by itself and wins the level.
grep -q "reached won, as expected" "$work/skip.log" && { echo "FAIL: the skip won before its video"; exit 1; }
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/skip.json" --ads fill --size 540x960 \
  --data-dir "$work/skip-end-data" --resources "$resources" >"$work/skip-end.log" 2>&1 ||
  { cat "$work/skip-end.log"; echo "FAIL: the skip did not win the level"; exit 1; }
grep -q "Before_the_startskip" "$work/skip-end-data/native-calls.jsonl" ||
  { echo "FAIL: no skip event in native-calls.jsonl"; exit 1; }
# Caught in level 1 (the spy runs up the left corridor into the guard's view, about frame 750):
# the end-of-level screen asks for the banner; the run goes on past the catch (--frames with
# --screenshot) until it shows...
caught='{"scene": "Stage1", "seed": 1, "expect": "caught",
  "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"stick": [0, 0.99], "frames": 900}]}'
run caught banner 900 "$caught"
grep -q "reached caught, as expected" "$work/caught.log" || { cat "$work/caught.log"; echo "FAIL: not caught"; exit 1; }
# ...and RETRY takes it away with the reload.
retry='{"scene": "Stage1", "seed": 1, "expect": "caught",
  "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"stick": [0, 0.99], "frames": 900},
               {"frames": 60}, {"click": "UI/Screens/Finished/Fail/RetryButton"}, {"frames": 60}]}'
run retry no-banner 1030 "$retry"
