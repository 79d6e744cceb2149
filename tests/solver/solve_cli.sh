#!/usr/bin/env bash
# tiptoe --solve on the command line: a level solved into a replay file that --replay then wins,
# --check --solve on one level, and bad solver options refused with one clear line.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tiptoe" --resources "$resources" --solve Stage1 --budget 20 --out "$work/Stage1.replay.json" >"$work/out" 2>"$work/err" ||
  fail "--solve Stage1 did not win: $(tail -1 "$work/err")"
grep -q '"won":true' "$work/out" || fail "no figures line: $(cat "$work/out")"
grep -q '"route_metres"' "$work/out" || fail "the figures lack the route: $(cat "$work/out")"
mkdir "$work/data"
"$tiptoe" --headless --replay "$work/Stage1.replay.json" --data-dir "$work/data" --resources "$resources" >"$work/replayed" 2>&1 ||
  fail "the written replay does not win: $(tail -1 "$work/replayed")"

"$tiptoe" --resources "$resources" --check --solve --budget 20 --scene Stage1 >"$work/check" 2>/dev/null ||
  fail "--check --solve Stage1 failed: $(cat "$work/check")"
grep -q "level solve: 1 of 1 level won" "$work/check" || fail "no solve summary: $(cat "$work/check")"

refused() {
  local want=$1
  shift
  "$tiptoe" --resources "$resources" "$@" >/dev/null 2>"$work/err" && fail "accepted: $*"
  grep -q -- "$want" "$work/err" || fail "$* said: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$* said more than one line: $(cat "$work/err")"
}
refused "--solve expects a scene name" --solve
refused "--budget expects seconds of search from 1 to 3600, got '0'" --solve Stage1 --budget 0
refused "--budget goes with --solve or --generate" --budget 5
refused "--generate needs --seed N" --generate
refused "--solve and --generate do not go together" --solve Stage1 --generate --seed 1
refused "--mechanisms goes with --generate" --solve Stage1 --mechanisms guards
"$tiptoe" --resources "$resources" --solve NoSuchScene --budget 1 >/dev/null 2>"$work/err" && fail "solved a scene that is not there"
grep -q "NoSuchScene" "$work/err" || fail "the missing scene is not named: $(cat "$work/err")"
echo "solver command line: ok"
