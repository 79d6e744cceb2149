#!/usr/bin/env bash
# The title screen, a skill upgraded, the four pages of the skin shop, the settings, the offline
# reward, the item-unlock popup and the start screen of a level that cannot be skipped, each shot in
# a real window on a virtual display at 540 x 960 and at 1080 x 1920 and checked by
# screen_shot_check for what it must show. A seventh argument shoots one size only, so that the
# sizes can run side by side.
set -eu
xvfb=$1 tiptoe=$2 check=$3 save=$4 resources=$5 fixture=$6 sizes=${7:-"540x960 1080x1920"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # look size scene segments
  local name="$1-$2"
  echo "{\"scene\": \"$3\", \"seed\": 1, \"expect\": \"running\", \"segments\": [$4, {\"frames\": 60}]}" >"$work/$name.json"
  mkdir -p "$work/$name-data"
  "$save" write "$fixture" "$work/$name-data/SAVE"
  "$xvfb" -a -s "-screen 0 ${2}x24" "$tiptoe" --replay "$work/$name.json" --ads instant --frames 600 --size "$2" \
    --data-dir "$work/$name-data" --resources "$resources" --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; echo "FAIL: $name did not run"; exit 1; }
  [ -s "$work/$name.png" ] || { cat "$work/$name.log"; echo "FAIL: no screenshot of $name"; exit 1; }
  "$check" "$1" "$work/$name.png" || { echo "FAIL: $name"; exit 1; }
}
hud=UI/Screens/Prepare/PrepareHUD
shop="{\"click\": \"$hud/ShopButton\"}, {\"frames\": 30}"
next='{"click": "UI/SkinsPopup/Panel/Next"}, {"frames": 30}'
for size in $sizes; do
  shoot prepare $size Stage1 '{"frames": 30}'
  shoot skill $size Stage1 "{\"frames\": 30}, {\"click\": \"$hud/GoldSkill/Looks/NORMAL\"}"
  shoot shop0 $size Stage1 "$shop"
  shoot shop1 $size Stage1 "$shop, $next"
  shoot shop2 $size Stage1 "$shop, $next, $next"
  shoot shop3 $size Stage1 "$shop, $next, $next, $next"
  shoot settings $size Stage1 "{\"click\": \"$hud/SettingsButton\"}"
  shoot offline $size TryScreens '{"frames": 10}, {"click": "TryPanel/ComeBackButton"}'
  shoot unlock $size TryScreens '{"frames": 10}, {"click": "TryPanel/UnlockItemButton"}'
  shoot noskip $size Stage4 '{"click": "UI/Screens/Prepare/PlayButton"}, {"frames": 30}'
done
echo "shop_hud_screenshot: every screen holds what it must"
