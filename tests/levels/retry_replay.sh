#!/usr/bin/env bash
# Plays a level a second time on the save the first play left behind: a retry meets what the first
# play unlocked and spent. Both replays must reach the end each expects.
set -u
tiptoe=$1
resources=$2
first=$3
retry=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$tiptoe" --headless --replay "$first" --data-dir "$data" --resources "$resources" || {
  echo "retry_replay: the first play ($first) did not end as it expects" >&2
  exit 1
}
"$tiptoe" --headless --replay "$retry" --data-dir "$data" --resources "$resources"
