#!/usr/bin/env bash
# tiptoe --figures on the command line: a winning replay measured into one figures line, what it
# cannot measure refused with one clear line.
set -u
tiptoe=$1
resources=$2
replays=$3
measure=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

refused() {
  local want=$1
  shift
  "$tiptoe" --resources "$resources" --data-dir "$work/data" "$@" >/dev/null 2>"$work/err" && fail "accepted: $*"
  grep -q -- "$want" "$work/err" || fail "$* said: $(cat "$work/err")"
  [ "$(grep -c "^tiptoe:" "$work/err")" -eq 1 ] || fail "$* said more than one line: $(cat "$work/err")"
}
refused "measures a win; this replay expects caught" --figures "$replays/Stage1-caught.json"
refused "--figures plays its replay alone" --figures "$replays/Stage1-won.json" --replay "$replays/Stage1-won.json"
refused "--figures expects an existing replay file" --figures "$work/missing.json"
echo '{"scene": "Stage1", "expect": "won", "frames": 10, "events": []}' >"$work/recorded.json"
refused "measures hand-written segments; this replay is a recording" --figures "$work/recorded.json"
sed 's/"frames": 700}/"frames": 20}/' "$replays/Stage1-won.json" >"$work/short.json"
refused "does not win (still running" --figures "$work/short.json"

# Measuring replays each segment many times over: only in the optimised build.
[ "$measure" = measure ] || { echo "ok: refusals"; exit 0; }
"$tiptoe" --resources "$resources" --data-dir "$work/data" --figures "$replays/Stage1-won.json" >"$work/out" 2>"$work/err" ||
  fail "--figures Stage1-won failed: $(tail -1 "$work/err")"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "more than the figures line: $(cat "$work/out")"
for key in '"scene":"Stage1"' '"won":true' '"frames":' '"route_metres":' '"tightest_slack":' '"slack":\['; do
  grep -q "$key" "$work/out" || fail "no $key in $(cat "$work/out")"
done
echo "ok: refusals and a measured win"
