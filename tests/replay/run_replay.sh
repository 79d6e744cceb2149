#!/usr/bin/env bash
# Plays one replay file headless on a fresh data folder; the exit status is the replay's verdict.
set -u
tiptoe=$1
resources=$2
replay=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$tiptoe" --headless --replay "$replay" --data-dir "$data" --resources "$resources"
