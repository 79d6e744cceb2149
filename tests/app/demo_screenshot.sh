#!/usr/bin/env bash
# Opens the demo scene in a real window on a virtual display for 90 frames and checks the shot.
set -eu
xvfb=$1 tiptoe=$2 check=$3 resources=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --scene Demo --frames 90 --size 540x960 \
  --data-dir "$work/data" --resources "$resources" --screenshot "$work/demo.png" >"$work/log" 2>&1 \
  || { cat "$work/log"; exit 1; }
"$check" "$work/demo.png"
