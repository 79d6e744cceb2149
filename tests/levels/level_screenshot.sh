#!/usr/bin/env bash
# Opens a level in a real window on a virtual display, presses Play, nudges the stick for two
# frames (the first move starts the level and the camera's glide to its play view) and waits for
# the glide to end, then checks the last frame: the view a player plays in. The spy barely moves
# and the guards patrol for little more than a second, too short for any level to end.
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4 scene=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.json" <<JSON
{"scene": "$scene", "seed": 1, "expect": "running",
 "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 10},
              {"stick": [0, 0.3], "frames": 2}, {"frames": 75}]}
JSON
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/play.json" --frames 100000 --size 540x960 \
  --data-dir "$work/data" --resources "$resources" --screenshot "$work/$scene.png" >"$work/log" 2>&1 \
  || { cat "$work/log"; exit 1; }
[ -z "${TIPTOE_KEEP_SHOT:-}" ] || cp "$work/$scene.png" "$TIPTOE_KEEP_SHOT"
"$check" "$work/$scene.png" "$resources"
