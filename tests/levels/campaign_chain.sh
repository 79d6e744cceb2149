#!/usr/bin/env bash
# A fresh save played through the first levels of the campaign by their winning replays, one level
# per process on the same data folder, as a player goes from level to level. After each win the
# replay goes on through the end screens the chain names (the luck skin declined, the chest screen)
# and continues to the next level. After each level the save must show the level cleared and the
# table's reward paid (the chest screen adds its prizes and spends the three keys), the card the
# level unlocks (its popup is pressed in the replay, so it was on the screen), and at the end every
# card unlocked and the chest screen opened as often as the chain says.
set -u
tiptoe=$1 save=$2 resources=$3 chain=$4
replays=$(dirname "$chain")/replays
levels_table=$resources/Data/Levels.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "campaign: $*" >&2; exit 1; }
read_save() { "$save" dump "$work/data/SAVE" >"$work/save.json" || fail "$1: the save cannot be read"; }

count=$(jq '.levels | length' "$chain") || fail "$chain is not JSON"
gold=0 chests=0
for ((i = 0; i < count; i++)); do
  n=$((i + 1))
  name=$(jq -r ".levels[$i].replay" "$chain")
  then=$(jq -r ".levels[$i].then // empty" "$chain")
  card=$(jq -r ".levels[$i].card // empty" "$chain")
  after=$(jq -c --arg t "$then" 'if $t == "" then [] else .screens[$t] // error("no screens named " + $t) end' "$chain") ||
    fail "level $n: $chain names end screens it does not define ('$then')"
  [ -f "$replays/$name.json" ] || fail "level $n: no replay $replays/$name.json"
  # The win, the reward screen's continue button, the screens this level leads to, and the next
  # level's title screen.
  jq -c --argjson after "$after" '.expect = ["won", "running"] |
    .segments += [{"frames": 150}, {"click": "UI/Screens/Finished/NormalSuccess/DelayShows/ContinueButton"},
                  {"frames": 60}] + $after + [{"frames": 120}]' "$replays/$name.json" >"$work/step.json" ||
    fail "level $n: $name.json is not a segment replay"
  "$tiptoe" --headless --replay "$work/step.json" --data-dir "$work/data" --resources "$resources" >"$work/log" 2>&1 ||
    { tail -20 "$work/log"; fail "level $n ($name): the win and its end screens did not play through"; }
  read_save "level $n"
  [ "$(jq .level "$work/save.json")" = "$n" ] || fail "level $n: the save's level is $(jq .level "$work/save.json")"
  reward=$(jq --argjson n "$n" '.rewards[] | select(.level == $n) | .levelReward' "$levels_table")
  [ -n "$reward" ] || fail "level $n: no row in $levels_table"
  now=$(jq .gold "$work/save.json")
  if [ "$then" = chest ]; then
    grep -q 'Finished Enter State:\[Chest\]' "$work/log" || fail "level $n: the chest screen did not open"
    [ "$(jq .chance "$work/save.json")" = 0 ] || fail "level $n: the chest keys were not spent"
    [ "$now" -gt $((gold + reward)) ] || fail "level $n: gold $gold + reward $reward, and the chests paid nothing ($now)"
    chests=$((chests + 1))
  else
    [ "$now" = $((gold + reward)) ] || fail "level $n: gold $now, expected $gold + the table's $reward"
  fi
  gold=$now
  if [ -n "$card" ]; then
    grep -q "GOT ITEM:$card" "$work/log" || fail "level $n: the $card card was not handed out"
    jq -e --arg c "$card" '.unlockItems | index($c)' "$work/save.json" >/dev/null || fail "level $n: $card is not unlocked"
  fi
  echo "level $n ($name): won, gold $gold, keys $(jq .chance "$work/save.json"), cards $(jq -c .unlockItems "$work/save.json")"
done
cards=$(jq '[.levels[] | select(.card)] | length' "$chain")
[ "$(jq '.unlockItems | length' "$work/save.json")" = "$cards" ] || fail "not every card is unlocked at the end"
echo "ok: $count levels, $cards cards unlocked, the chest screen opened $chests times"
