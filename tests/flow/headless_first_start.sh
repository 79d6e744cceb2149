#!/usr/bin/env bash
# A first start on a new data folder: the loading scene writes SAVE, Stage1 opens in Prepare, the
# state machine logs its lines, and quitting through --frames exits 0. Bad command lines and
# unknown scenes fail with one line.
set -u
tiptoe=$1
resources=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$tiptoe" --headless --frames 5 --data-dir "$data" --resources "$resources" 2>&1) || fail "exit $?: $out"
[ -s "$data/SAVE" ] || fail "no SAVE written"
grep -q 'Screens Enter State:\[Prepare\]' <<<"$out" || fail "Stage1 did not open in Prepare: $out"
grep -q 'error: ' <<<"$out" && fail "error lines on a clean start: $out"

for bad in "--frames 0" "--frames x" "--size 10" "--no-such-flag" "--scene NoSuchScene --headless --frames 1"; do
  # shellcheck disable=SC2086
  err=$("$tiptoe" $bad --data-dir "$data" --resources "$resources" 2>&1) && fail "\"$bad\" succeeded"
  [ "$(wc -l <<<"$err")" -le 2 ] || fail "\"$bad\" printed more than a line or two: $err"
done
echo ok
