#!/usr/bin/env bash
# The loop around a level, played headless from a replay: level 1 won, its multiplied reward taken
# for a rewarded video (completed at once), level 2 opened, its start screen left for the title
# screen, a skin of the first pool bought in the shop and worn, and level 2 started. The player
# starts with just too little gold for the skin, so the purchase only succeeds on the full
# multiplied reward. Every figure checked is derived from the shipped tables.
set -u
tiptoe=$1 save=$2 resources=$3 replay=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/data/SAVE" ] && "$save" dump "$work/data/SAVE"; exit 1; }
number() {  # file key: the first whole number given for "key"
  grep -o "\"$2\": *[0-9]*" "$1" | head -1 | grep -o '[0-9]*$'
}
# The first rows: level 1's reward and the first skin pool's price.
reward=$(number "$resources/Data/Levels.json" levelReward)
multiple=$(number "$resources/Data/Common.json" ADSLevelMultipleReward)
price=$(number "$resources/Data/Skins.json" price)
[ -n "$reward" ] && [ -n "$multiple" ] && [ -n "$price" ] || fail "no level reward, advert multiple or skin price in $resources/Data"
paid=$((reward + reward * multiple))
start=$((price - reward * multiple))
[ "$start" -ge 0 ] && [ $((start + reward)) -lt "$price" ] || fail "the tables leave no start gold that needs the multiple"
# A new player's save, with the start gold.
"$tiptoe" --headless --frames 5 --scene Stage1 --data-dir "$work/data" --resources "$resources" >/dev/null 2>&1 ||
  fail "no new save"
"$save" dump "$work/data/SAVE" | sed "s/\"gold\": [0-9]*/\"gold\": $start/" >"$work/start.json"
"$save" write "$work/start.json" "$work/data/SAVE" >/dev/null || fail "could not write the start save"
"$tiptoe" --headless --ads instant --replay "$replay" --frames 2000 --data-dir "$work/data" --resources "$resources" \
  >"$work/log" 2>&1 || { cat "$work/log"; fail "the replay did not win level 1"; }
"$save" dump "$work/data/SAVE" >"$work/save.json" || fail "no save file"
gold=$(number "$work/save.json" gold)
level=$(number "$work/save.json" level)
worn=$(number "$work/save.json" currentSkin)
owned=$(sed -n '/"skins": \[/,/\]/p' "$work/save.json" | grep -oE '^ *[0-9]+' | tr -d ' ' | tr '\n' ' ')
# The first pool's skins, as the skin table lists them.
pool=$(grep -A1 '"type": 0,' "$resources/Data/Skins.json" | grep -o '"id": [0-9]*' | grep -o '[0-9]*$' | tr '\n' ' ')
[ "$level" = 1 ] || fail "saved level $level, expected 1"
[ "$gold" = $((start + paid - price)) ] ||
  fail "gold $gold, the tables say $start + $paid - $price = $((start + paid - price))"
[ "$owned" = "$worn " ] || fail "owned skins '$owned', expected only the worn one ($worn)"
grep -qw "$worn" <<<"$pool" || fail "worn skin $worn is not of the first pool ($pool)"
calls="$work/data/native-calls.jsonl"
grep -q 'action\\":\\"1\\",\\"param1\\":\\"Get_rewards' "$calls" || fail "no Get_rewards event of level 1"
grep -q 'action\\":\\"2\\",\\"param1\\":\\"back' "$calls" || fail "level 2 did not open after the reward"
grep -q 'action\\":\\"2\\",\\"param1\\":\\"play' "$calls" || fail "level 2 was not played after the shop"
echo "ok: level 1 paid $paid gold, skin $worn bought for $price and worn, level 2 started with $gold gold"
