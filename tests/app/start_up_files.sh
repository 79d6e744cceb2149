#!/usr/bin/env bash
# What the start-up does with the files it finds: temporaries left by a killed write are cleared
# (and nothing else), a settings file that cannot be read is kept aside, and broken data tables
# stop the game before it plays, saves or pays anything.
set -u
tiptoe=$1 resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }

data=$work/data
mkdir -p "$data"
printf 'half a save' >"$data/SAVE.tmp-Ab3xZ9"
printf 'half settings' >"$data/settings.json.tmp-q1w2e3"
printf 'mine' >"$data/notes.tmp-1"
touch -d '5 minutes ago' "$data/SAVE.tmp-Ab3xZ9" "$data/settings.json.tmp-q1w2e3" "$data/notes.tmp-1"
printf '{"sound": "1", "sound": "0"}' >"$data/settings.json"
"$tiptoe" --headless --frames 5 --scene Stage1 --data-dir "$data" --resources "$resources" >"$work/out" 2>"$work/err" ||
  fail "the game did not run"
[ ! -e "$data/SAVE.tmp-Ab3xZ9" ] && [ ! -e "$data/settings.json.tmp-q1w2e3" ] || fail "stale temporaries are left"
[ -e "$data/notes.tmp-1" ] || fail "a file of another pattern was removed"
broken=$(ls "$data" | grep '^settings\.json\.broken-') || fail "the unreadable settings were not kept aside"
[ "$(cat "$data/$broken")" = '{"sound": "1", "sound": "0"}' ] || fail "the kept settings changed"
grep -q 'the key "sound" is given twice' "$work/out" "$work/err" || fail "the reason is not given"

# The resources with a broken table.
cp -r "$resources" "$work/res"
printf '{"rewards": [' >"$work/res/Data/Levels.json"
"$tiptoe" --headless --frames 5 --scene Stage1 --data-dir "$work/fresh" --resources "$work/res" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "the game started on a broken table"
grep -q 'config asset Data/Levels.json: line 1, column 14: ' "$work/err" || fail "the table's file is not named"
grep -q '^tiptoe: not starting: ' "$work/err" || fail "no summary line"
[ ! -e "$work/fresh/SAVE" ] || fail "a save was written"
echo "start-up files as expected"
