#!/usr/bin/env bash
# tiptoe --generate: a drafted level passes --check once placed among the scenes, holds the traps
# asked for wired to their switch plates, and is won by its replay, which loses once the plates are
# switched off; bad mechanism lists are refused with the reason.
#
# CI drafts one level with a piston, on a small budget (a whole draft is searched and replayed, so
# each level costs some twenty seconds of an optimised build; that the seeds give different levels
# is the draft tests' to show, tests/generator). A designer's sweep, twenty seeds with and without
# traps:
#   GENERATOR_SEEDS="$(seq 1 20)" tests/solver/generate_cli.sh build/release/app/tiptoe Resources
# Each seed then drafts guards,keys and guards with a grate, a trapdoor or a piston in turn, on
# GENERATOR_BUDGET seconds of search a draft (20) and GENERATOR_DRAFTS drafts (30), and every level
# must differ from every other. The levels are named far past any build list (Stage9xxx):
# --generate refuses a name the build list holds.
set -u
tiptoe=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$resources" "$work/res"

# generate NAME SEED LIST BUDGET DRAFTS: drafts Stage<NAME> and proves it.
generate() {
  local name=Stage$1 seed=$2 list=$3 budget=$4 drafts=$5
  "$tiptoe" --resources "$resources" --generate --seed "$seed" --mechanisms "$list" --budget "$budget" \
    --drafts "$drafts" --out "$work/$name.json" >"$work/out" 2>"$work/err" ||
    fail "--generate --seed $seed --mechanisms $list: $(tail -1 "$work/err")"
  [ -s "$work/$name.replay.json" ] || fail "no replay beside the level of seed $seed ($list)"
  cp "$work/$name.json" "$work/res/Scenes/"
  "$tiptoe" --resources "$work/res" --check --scene "$name" >"$work/check" 2>&1 ||
    fail "the level of seed $seed ($list) fails the check: $(cat "$work/check")"
  mkdir -p "$work/data-$name"
  "$tiptoe" --headless --resources "$work/res" --data-dir "$work/data-$name" --replay "$work/$name.replay.json" \
    >"$work/replayed" 2>&1 || fail "the replay of seed $seed ($list) does not win: $(tail -1 "$work/replayed")"
  # Each trap asked for, wired to its plate by name; the replay's run must need them: with the
  # plates (a piston's is its own part) switched off it no longer wins.
  local level="$work/$name.json" off=()
  case ",$list," in *,grates,*)
    grep -q '"Prefabs/ElecTrap"' "$level" && grep -q '"Trap": "Grate/Live"' "$level" ||
      fail "seed $seed ($list): no grate wired to its switch"
    off+=(GrateSwitch) ;;
  esac
  case ",$list," in *,trapdoors,*)
    grep -q '"Prefabs/DropTrap"' "$level" && grep -q '"Traps": \["Trapdoor"\]' "$level" ||
      fail "seed $seed ($list): no trapdoor wired to its switch"
    off+=(TrapdoorSwitch) ;;
  esac
  case ",$list," in *,pistons,*)
    grep -q '"Prefabs/Piston"' "$level" || fail "seed $seed ($list): no piston"
    off+=(Piston) ;;
  esac
  [ ${#off[@]} -eq 0 ] && return
  local plate
  for plate in "${off[@]}"; do
    sed -i "s/\"name\": \"$plate\"/\"name\": \"$plate\", \"active\": false/" "$work/res/Scenes/$name.json"
  done
  mkdir -p "$work/data-$name-off"
  "$tiptoe" --headless --resources "$work/res" --data-dir "$work/data-$name-off" --replay "$work/$name.replay.json" \
    >"$work/replayed" 2>&1 && fail "the replay of seed $seed ($list) wins with the switch plates off too"
  grep -q "expected won" "$work/replayed" || fail "the replay of seed $seed ($list) with the plates off: $(tail -1 "$work/replayed")"
}

# A bad list is refused before anything is drafted, naming what is wrong.
refused() {
  "$tiptoe" --resources "$resources" --generate --seed 1 --mechanisms "$1" --out "$work/Stage9999.json" \
    >"$work/out" 2>&1 && fail "--mechanisms $1 was taken"
  grep -qF -- "$2" "$work/out" || fail "--mechanisms $1 is refused without naming why: $(cat "$work/out")"
}
refused guards,lasers "--mechanisms expects a comma list of guards, keys, gifts, uniforms, grates, trapdoors, pistons, got 'lasers'"
refused keys,pistons "so the list needs guards too"
# So is an --out in a folder that is not there, instead of failing to write after the drafting.
"$tiptoe" --resources "$resources" --generate --seed 1 --out "$work/missing/Stage9998.json" >"$work/out" 2>&1 &&
  fail "--out into a missing folder was taken"
grep -qF "the folder '$work/missing' does not exist" "$work/out" || fail "--out into a missing folder: $(cat "$work/out")"

if [ -n "${GENERATOR_SEEDS:-}" ]; then
  budget=${GENERATOR_BUDGET:-20} drafts=${GENERATOR_DRAFTS:-30}
  traps=(grates trapdoors pistons)
  for seed in $GENERATOR_SEEDS; do
    generate "90$seed" "$seed" guards,keys "$budget" "$drafts"
    generate "95$seed" "$seed" "guards,${traps[$((seed % 3))]}" "$budget" "$drafts"
    echo "seed $seed: both levels kept"
  done
else
  # A seed whose first draft is kept on this budget.
  generate 9501 1 guards,pistons 4 3
fi
# Apart from its name, a level is its layout: no two may be the same.
[ -z "$(md5sum "$work"/Stage9*[0-9].json | cut -d' ' -f1 | sort | uniq -d)" ] || fail "two seeds gave the same level"

# A key door with its key taken away is refused by the check alone.
grep -v '"Prefabs/Key"' "$resources/Scenes/Stage2.json" >"$work/res/Scenes/Stage2.json"
"$tiptoe" --resources "$work/res" --check --scene Stage2 >"$work/check" 2>&1 && fail "--check passed Stage2 without its key"
grep -q "KeyDoor: the level holds no Key" "$work/check" || fail "the keyless door is not named: $(cat "$work/check")"
echo "generator command line: ok"
