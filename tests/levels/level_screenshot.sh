#!/usr/bin/env bash
# Opens each level named in a real window on a virtual display, presses Play, nudges the stick for
# two frames (the first move starts the level and the camera's glide to its play view) and waits
# for the glide to end; the run then goes on for the replay's settle time with the stick let go,
# too short for any level to end, and its last frame is checked: the view a player plays in.
# One game process plays the levels in turn (--replay-list), each from a fresh start in a window
# of its own; each level's shot is checked on its own and a failure names the level.
# TIPTOE_KEEP_SHOTS=DIR keeps the shots.
set -u
xvfb=$1 tiptoe=$2 check=$3 resources=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/plays"
for scene in "$@"; do
  cat >"$work/plays/$scene.json" <<JSON
{"scene": "$scene", "seed": 1, "expect": "running",
 "segments": [{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 10},
              {"stick": [0, 0.3], "frames": 2}, {"frames": 75}]}
JSON
  echo "plays/$scene.json" >>"$work/list"
done
if ! "$xvfb" -a -s "-screen 0 1280x1024x24" "$tiptoe" --replay-list "$work/list" --frames 100000 --size 540x960 \
  --resources "$resources" --screenshot "$work/shots" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "level_screenshot: the runs above did not all end as expected" >&2
  status=1
else
  status=0
fi
[ -z "${TIPTOE_KEEP_SHOTS:-}" ] || cp "$work"/shots/*.png "$TIPTOE_KEEP_SHOTS/" 2>/dev/null
failed=()
for scene in "$@"; do
  echo "== $scene"
  if [ ! -f "$work/shots/$scene.png" ]; then
    echo "level_screenshot: $scene: no screenshot was written" >&2
    failed+=("$scene")
  elif ! "$check" "$work/shots/$scene.png" "$resources"; then
    failed+=("$scene")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "level_screenshot: failed: ${failed[*]}" >&2
  exit 1
fi
exit $status
