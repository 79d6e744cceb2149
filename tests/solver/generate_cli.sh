#!/usr/bin/env bash
# tiptoe --generate: two seeds give two different levels; each passes --check once placed among
# the scenes, and its replay wins it. The levels are named far past any build list (Stage9002):
# --generate refuses a name the build list holds, and Stage22 will be one.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$resources" "$work/res"
for seed in 2 10; do
  "$tiptoe" --resources "$resources" --generate --seed $seed --budget 6 --out "$work/Stage900$seed.json" >"$work/out" 2>"$work/err" ||
    fail "--generate --seed $seed: $(tail -1 "$work/err")"
  [ -s "$work/Stage900$seed.replay.json" ] || fail "no replay beside the level of seed $seed"
  cp "$work/Stage900$seed.json" "$work/res/Scenes/"
  "$tiptoe" --resources "$work/res" --check --scene "Stage900$seed" >"$work/check" 2>&1 ||
    fail "the level of seed $seed fails the check: $(cat "$work/check")"
  mkdir -p "$work/data$seed"
  "$tiptoe" --headless --resources "$work/res" --data-dir "$work/data$seed" --replay "$work/Stage900$seed.replay.json" \
    >"$work/replayed" 2>&1 || fail "the replay of seed $seed does not win: $(tail -1 "$work/replayed")"
done
# Apart from its name, a level is its layout: two seeds must differ in it.
cmp -s "$work/Stage9002.json" "$work/Stage90010.json" && fail "seeds 2 and 10 gave the same level"
# A key door with its key taken away is refused by the check alone.
grep -v '"Prefabs/Key"' "$resources/Scenes/Stage2.json" >"$work/res/Scenes/Stage2.json"
"$tiptoe" --resources "$work/res" --check --scene Stage2 >"$work/check" 2>&1 && fail "--check passed Stage2 without its key"
grep -q "KeyDoor: the level holds no Key" "$work/check" || fail "the keyless door is not named: $(cat "$work/check")"
echo "generator command line: ok"
