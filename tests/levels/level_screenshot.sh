#!/usr/bin/env bash
# Opens a level in a real window on a virtual display, presses Play and stays put (before the
# first stick touch nothing patrols, so nothing can end the level), then checks the last frame.
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4 scene=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.json" <<JSON
{"scene": "$scene", "seed": 1, "expect": "running",
 "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 20}]}
JSON
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay "$work/play.json" --frames 100000 --size 540x960 \
  --data-dir "$work/data" --resources "$resources" --screenshot "$work/$scene.png" >"$work/log" 2>&1 \
  || { cat "$work/log"; exit 1; }
[ -z "${TIPTOE_KEEP_SHOT:-}" ] || cp "$work/$scene.png" "$TIPTOE_KEEP_SHOT"
"$check" "$work/$scene.png" "$resources"
