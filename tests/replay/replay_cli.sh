#!/usr/bin/env bash
# --replay and --record through the executable: verdicts and exit codes, errors that name the frame
# and the path, and a record-then-replay round trip that records the same input stream again.
set -u
tiptoe=$1
resources=$2
replays=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$tiptoe" --headless --data-dir "$work/data" --resources "$resources" "$@" 2>&1; }

# The level never ends by itself: expecting an end fails with the frame and the state reached.
sed 's/"expect": "running"/"expect": "won"/' "$replays/stage1_play_running.json" >"$work/won.json"
out=$(run --replay "$work/won.json") && fail "a replay that cannot win passed: $out"
[ $? -eq 1 ] || fail "mismatch exit code"
grep -q 'won.json: frame [0-9]*: reached running, expected won' <<<"$out" || fail "verdict line: $out"

# A path that is not there names the frame and the path.
echo '{"scene": "Stage1", "expect": "running", "segments": [{"frames": 7}, {"click": "UI/Screens/NoSuchButton"}]}' \
  >"$work/nopath.json"
out=$(run --replay "$work/nopath.json") && fail "a missing path passed"
grep -q "frame 7: no active UI object at 'UI/Screens/NoSuchButton'" <<<"$out" || fail "missing path: $out"

# A bad file is a usage error (2), one line, before the game starts.
printf '{"expect": "running",\n "segments": [{"stick": [0, 1], "frames": 0}]}\n' >"$work/bad.json"
out=$(run --replay "$work/bad.json"); status=$?
[ $status -eq 2 ] || fail "bad file exit $status: $out"
[ "$out" = "tiptoe: $work/bad.json: segments[0]: frames must be from 1 to 10000000, got 0" ] || fail "bad file: $out"

# The replay's scene and seed cannot be contradicted.
out=$(run --replay "$replays/stage1_play_running.json" --seed 2) && fail "a contradicting seed passed"
grep -q "seed 2 differs from the replay's seed 1" <<<"$out" || fail "seed clash: $out"

# Round trip: a recording of a replay, replayed and recorded again, holds the same stream; the
# recording carries the end reached and passes as a replay at another window size.
run --replay "$replays/stage1_play_running.json" --record "$work/a.json" >/dev/null || fail "first recording"
grep -q '"path":"UI/Screens/Prepare/PlayButton"' "$work/a.json" || fail "the click was not recorded by path"
grep -q '"event":"key_down","frame":[0-9]*,"key":"W"' "$work/a.json" || fail "the key was not recorded"
run --replay "$work/a.json" --record "$work/b.json" >/dev/null || fail "replaying the recording"
cmp -s "$work/a.json" "$work/b.json" || fail "the round trip changed the stream: $(diff "$work/a.json" "$work/b.json" | head)"
out=$(run --replay "$work/a.json" --size 720x1280) || fail "the recording at another size: $out"

# A plain recorded run without a replay names its seed and ends with the frames asked for.
run --scene Stage1 --frames 30 --seed 9 --record "$work/plain.json" >/dev/null || fail "plain recording"
grep -q '"expect":"running".*"frames":30.*"seed":9' "$work/plain.json" || fail "plain header: $(head -1 "$work/plain.json")"
echo ok
