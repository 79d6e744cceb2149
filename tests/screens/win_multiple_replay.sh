#!/usr/bin/env bash
# Level 1 won, the multiplied reward taken for a rewarded video (completed at once), and the next
# level opened: played headless from a replay, then the save and the analytics calls are read. The
# gold must be what the tables say: the level's reward, and the advert multiple of it on top.
set -u
tiptoe=$1 save=$2 resources=$3 replay=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$tiptoe" --headless --ads instant --replay "$replay" --frames 1600 --data-dir "$work/data" --resources "$resources" \
  >"$work/log" 2>&1 || { cat "$work/log"; fail "the replay did not win level 1"; }
number() {  # file key: the first whole number given for "key"
  grep -o "\"$2\": *[0-9]*" "$1" | head -1 | grep -o '[0-9]*$'
}
reward=$(number "$resources/Data/Levels.json" levelReward)
multiple=$(number "$resources/Data/Common.json" ADSLevelMultipleReward)
[ -n "$reward" ] && [ -n "$multiple" ] || fail "no level reward or advert multiple in $resources/Data"
"$save" dump "$work/data/SAVE" >"$work/save.json" || fail "no save file"
gold=$(number "$work/save.json" gold)
level=$(number "$work/save.json" level)
[ "$gold" = $((reward + reward * multiple)) ] || fail "gold $gold, the tables say $((reward + reward * multiple))"
[ "$level" = 1 ] || fail "saved level $level, expected 1"
calls="$work/data/native-calls.jsonl"
grep -q 'action\\":\\"1\\",\\"param1\\":\\"Get_rewards' "$calls" || fail "no Get_rewards event of level 1"
# The start screen's back button reports the level being played: the next one.
grep -q 'action\\":\\"2\\",\\"param1\\":\\"back' "$calls" || fail "level 2 did not open after the reward"
echo "ok: level 1 paid $gold gold with the advert, level 2 opened"
