#!/usr/bin/env bash
# The desktop adverts in a real window on a virtual display: the try-out scene asks for a rewarded
# video (shot while it counts down) and, in a second run, for the banner (shot once it has loaded).
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # name button frames-before-click frames-after-click
  cat >"$work/$1.json" <<JSON
{"scene": "TryAdverts", "seed": 1, "expect": "running",
 "segments": [{"frames": $3}, {"click": "Panel/$2"}, {"frames": $4}]}
JSON
  # --frames ends the run at the shot, before the replay's end; that stop is reported, not failed.
  "$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/$1.json" --ads fill --frames $(($3 + $4)) \
    --size 540x960 --data-dir "$work/$1-data" --resources "$resources" --screenshot "$work/$1.png" \
    >"$work/$1.log" 2>&1 || true
  [ -s "$work/$1.png" ] || { cat "$work/$1.log"; echo "FAIL: no screenshot of $1"; exit 1; }
  "$check" "$1" "$work/$1.png" || { grep -E "ads:|SDKManager" "$work/$1.log"; exit 1; }
}
# A rewarded video is available a second after start-up; the shot comes a second into its countdown.
shoot rewarded RewardedButton 90 60
# The banner reloads on request and shows half a second later.
shoot banner BannerButton 30 90
