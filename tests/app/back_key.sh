#!/usr/bin/env bash
# Escape is the phone's back button: during play it leaves the level for its title screen (the
# level event "back"); on the title screen, which has no back button, it changes nothing and the
# game keeps running to the end of its frames.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # name, segments
  cat >"$work/$1.json" <<JSON
{"scene": "Stage1", "seed": 1, "expect": "running", "segments": $2}
JSON
  "$tiptoe" --headless --replay "$work/$1.json" --data-dir "$work/$1" --resources "$resources" >"$work/$1.log" 2>&1 ||
    fail "$1: exit $?: $(tail -5 "$work/$1.log")"
}

run playing '[{"click": "UI/Screens/Prepare/PlayButton"}, {"stick": [0, -1], "frames": 5}, {"frames": 5},
              {"key": "Escape", "frames": 2}, {"frames": 30}]'
grep -q 'GameState Change:\[Start TO Running\]' "$work/playing.log" || fail "playing: the level never ran"
after=$(sed -n '/GameState Change:\[Start TO Running\]/,$p' "$work/playing.log")
grep -q 'Screens Enter State:\[Prepare\]' <<<"$after" || fail "playing: Escape did not return to the title screen"
grep -q 'param1\\":\\"back\\"' "$work/playing.log" || fail "playing: no \"back\" level event"

run title '[{"key": "Escape", "frames": 2}, {"frames": 30}]'
grep -q 'param1\\":\\"back\\"' "$work/title.log" && fail "title: Escape on the title screen went back"
[ "$(grep -c 'Screens Enter State:\[Prepare\]' "$work/title.log")" = 1 ] || fail "title: the title screen was left"
[ -s "$work/title/SAVE" ] || fail "title: the run did not end through the quit path, which saves"
echo ok
