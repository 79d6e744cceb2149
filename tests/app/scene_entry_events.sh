#!/usr/bin/env bash
# The game writes its analytics events to native-calls.jsonl in the data folder whether it starts
# from the loading scene or from a level named with --scene.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # name, then extra arguments
  local name=$1
  shift
  "$tiptoe" --headless --frames 30 --data-dir "$work/$name" --resources "$resources" "$@" >"$work/$name.log" 2>&1 ||
    fail "$name: exit $?: $(tail -5 "$work/$name.log")"
  local calls="$work/$name/native-calls.jsonl"
  [ -s "$calls" ] || fail "$name: no $calls"
  grep -q '"method":"QB_logCustomEvent".*active_user' "$calls" || fail "$name: no active_user event in $calls"
  grep -q '"method":"hideSplash"' "$calls" || fail "$name: no hideSplash call in $calls"
  if grep -q 'not delivered' "$work/$name.log"; then fail "$name: $(grep -m1 'not delivered' "$work/$name.log")"; fi
}

run direct --scene Stage1
run loading
echo ok
