#!/usr/bin/env bash
# tiptoe --check from the command line: a scene that cannot be read is a problem line naming its
# file and a non-zero exit; a try-out scene outside the build list needs no spy or stairs; --check
# refuses to be mixed with a run's options.
set -u
tiptoe=$1 resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }
# The player's data folder, as the game finds it without --data-dir.
export HOME=$work/home XDG_DATA_HOME=$work/home/data
run() { "$tiptoe" --resources "$resources" "$@" >"$work/out" 2>"$work/err"; }

run --check --scene NoSuchScene
[ $? -eq 1 ] || fail "a missing scene must fail the check"
grep -q '^Scenes/NoSuchScene.json: cannot be loaded: ' "$work/out" || fail "the problem line names the file"
grep -q '^level check: 1 problem in 1 of 1 scene$' "$work/out" || fail "one summary line"

run --check --scene TryGuards
[ $? -eq 0 ] || fail "the guards' try-out scene passes"
grep -q '^level check: 1 scene, all pass$' "$work/out" || fail "summary of a passing check"

# The scenes' start-up stores the first-start marker; a check leaves the player's folder alone.
run --check --scene Stage1
[ $? -eq 0 ] || fail "Stage1 passes"
[ ! -e "$XDG_DATA_HOME/tiptoe" ] || fail "the check wrote into the player's data folder: $(ls -R "$XDG_DATA_HOME")"

# A broken data table is a problem of the check too, named by its file.
cp -r "$resources" "$work/res"
rm "$work/res/Data/Items.json"
"$tiptoe" --resources "$work/res" --check --scene Stage1 >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "a missing table must fail the check"
grep -q '^config asset Data/Items.json: no resource "Data/Items"' "$work/out" || fail "the missing table is named"
grep -q '^level check: no problem in 1 scene, 1 problem in the data and prefabs$' "$work/out" || fail "summary"

echo '{}' >"$work/r.json"
run --check --replay "$work/r.json"
[ $? -eq 2 ] || fail "--check with --replay is a bad command line"
grep -q -- '--check runs no game' "$work/err" || fail "the reason is given"
echo "check command line behaves"
