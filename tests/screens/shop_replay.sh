#!/usr/bin/env bash
# Plays the shop replay headless on a save with gold: two skins bought from the first pool, one from
# the second, then the skin owned before switched back on. The save written at the end must hold
# the three new skins, the gold left after the full prices, and the skin worn last.
set -u
tiptoe=$1
save=$2
resources=$3
replay=$4
fixture=$5
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "shop_replay: $*" >&2; "$save" dump "$data/SAVE" >&2; exit 1; }
"$save" write "$fixture" "$data/SAVE" || exit 1
"$tiptoe" --headless --ads instant --replay "$replay" --data-dir "$data" --resources "$resources" || exit 1
dump=$("$save" dump "$data/SAVE") || exit 1
# 9500 - 2 x 2000 - 5000
grep -q '"gold": 500,' <<<"$dump" || fail "expected 500 gold left"
grep -q '"currentSkin": 4,' <<<"$dump" || fail "expected skin 4 worn"
skins=$(sed -n '/"skins": \[/,/\]/p' <<<"$dump" | grep -cE '^ *[0-9]+,?$')
[ "$skins" -eq 4 ] || fail "expected 4 skins owned, found $skins"
first=$(sed -n '/"skins": \[/,/\]/p' <<<"$dump" | grep -cE '^ *[1-6],?$')
second=$(sed -n '/"skins": \[/,/\]/p' <<<"$dump" | grep -cE '^ *([7-9]|1[0-2]),?$')
[ "$first" -eq 3 ] && [ "$second" -eq 1 ] || fail "expected three skins of the first pool and one of the second"
echo "shop_replay: bought, wore and switched skins as expected"
