#!/usr/bin/env bash
# tiptoe --check from the command line: a scene that cannot be read is a problem line naming its
# file and a non-zero exit; a try-out scene outside the build list needs no spy or stairs; --check
# refuses to be mixed with a run's options.
set -u
tiptoe=$1 resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }
run() { "$tiptoe" --data-dir "$work/data" --resources "$resources" "$@" >"$work/out" 2>"$work/err"; }

run --check --scene NoSuchScene
[ $? -eq 1 ] || fail "a missing scene must fail the check"
grep -q '^Scenes/NoSuchScene.json: cannot be loaded: ' "$work/out" || fail "the problem line names the file"
grep -q '^level check: 1 problem in 1 of 1 scene$' "$work/out" || fail "one summary line"

run --check --scene TryGuards
[ $? -eq 0 ] || fail "the guards' try-out scene passes"
grep -q '^level check: 1 scene, all pass$' "$work/out" || fail "summary of a passing check"

echo '{}' >"$work/r.json"
run --check --replay "$work/r.json"
[ $? -eq 2 ] || fail "--check with --replay is a bad command line"
grep -q -- '--check runs no game' "$work/err" || fail "the reason is given"
echo "check command line behaves"
