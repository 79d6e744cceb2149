#!/usr/bin/env bash
# SIGTERM and SIGINT end a long headless run through the quit path: exit 0 and the quit save written.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for sig in TERM INT; do
  data="$work/$sig"
  "$tiptoe" --headless --frames 100000000 --scene Stage1 --data-dir "$data" --resources "$resources" \
    >"$work/$sig.log" 2>&1 &
  pid=$!
  # Wait until the scene runs (the first start writes SAVE), then remove it: only the quit may write it again.
  for _ in $(seq 200); do [ -s "$data/SAVE" ] && grep -q 'Enter State' "$work/$sig.log" && break; sleep 0.1; done
  [ -s "$data/SAVE" ] || { kill -KILL $pid; fail "$sig: the run never started: $(cat "$work/$sig.log")"; }
  rm -f "$data/SAVE"
  sleep 0.5
  kill -"$sig" $pid
  wait $pid
  status=$?
  [ $status -eq 0 ] || fail "$sig: exit $status: $(tail -5 "$work/$sig.log")"
  [ -s "$data/SAVE" ] || fail "$sig: no quit save written"
  grep -q 'Quit signal' "$work/$sig.log" || fail "$sig: the loop did not see the signal"
done
echo ok
