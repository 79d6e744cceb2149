/*
 * Lays out a strip of fifteen level bars around the current level and starts their pulses.
 * LevelInfo::Start works out which block of levels to show, reads each level's row from the config
 * table, and hands each bar its state, item and boss mark through LevelBar::SetState. It then
 * gives each bar up to the current one an endless tween, with delays chosen so that the separate
 * loops read as one travelling wave. All of this happens once, so a later level change is not
 * picked up by a strip already started.
 */
#include "game/screens/level_info.h"

#include <algorithm>
#include <string>

#include "engine//core/game_object.h"
#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/game_config.h"
#include "game/config/levels_config.h"
#include "game/play/level_flow.h"
#include "game/screens/effects/pulse_effects.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(LevelBar) {
  t.Field("line", &LevelBar::line);
  t.Field("bg", &LevelBar::bg);
  t.Field("pass", &LevelBar::pass);
  t.Field("itemInfo", &LevelBar::itemInfo);
  t.Field("boss", &LevelBar::boss);
  t.Field("blinkTime", &LevelBar::blinkTime).Min(0);
}

TIPTOE_DEFINE_COMPONENT(LevelInfo) {
  t.Field("leftLevel", &LevelInfo::leftLevel);
  t.Field("rightLevel", &LevelInfo::rightLevel);
  t.Field("levels", &LevelInfo::levels).Required();
  t.Field("intervalTime", &LevelInfo::intervalTime).Min(0);
  t.Field("scaleTime", &LevelInfo::scaleTime).Min(0);
  t.Field("waitTime", &LevelInfo::waitTime).Min(0);
}

namespace {
void SetHeight(Image* image, float height) {
  if (!image) return;
  if (auto* rect = image->GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}
// The current floor blinks with the shared blink effect, at the bar's period; it starts on its
// own first frame.
void Blink(GameObject* target, float period) {
  // An effect already on the object is reused, so a repeated call changes the period and does not
  // stack a second blink.
  auto* blink = target->GetComponent<BlinkEffect>();
  if (!blink) blink = target->AddComponent<BlinkEffect>();
  blink->time = period;
}
}  // namespace

void LevelBar::SetState(LevelState levelState, int unlockItem, bool isBoss) {
  // Only raises the height; a plain bar keeps the size it was laid out with, and nothing here sets
  // a marked bar back.
  if (unlockItem != 0 || isBoss) {
    SetHeight(bg.get(), kMarkedHeight);
    SetHeight(pass.get(), kMarkedHeight);
  }
  // A passed level needs no branch, because its fill simply stays as it was laid out.
  if (pass) {
    if (levelState == LevelState::LEVEL_CURRENT) {
      Blink(pass->gameObject(), blinkTime);
    } else if (levelState == LevelState::LEVEL_NOCOMPLETE) {
      pass->gameObject()->SetActive(false);
    }
  }
  if (itemInfo) {
    itemInfo->SetActive(unlockItem != 0);
    if (unlockItem != 0) {
      // Item numbers start at 1 and looks at 0, with 0 meaning no unlock, hence the check before
      // subtracting.
      if (auto* looks = itemInfo->GetComponent<StateManager>()) looks->SetState(unlockItem - 1);
    }
  }
  if (boss) boss->SetActive(isBoss);
}

// Integer division drops the place within the block. Level 15 gives 14 / 15 * 15 + 1 = 1, level 16
// gives 16, and level 37 gives 36 / 15 * 15 + 1 = 31. Levels below 1 count as level 1.
int LevelInfo::FirstOfStrip(int level) { return (std::max(level, 1) - 1) / kBars * kBars + 1; }

void LevelInfo::Start() {
  const int current = LevelFlow::CurrentLevel();
  const int first = FirstOfStrip(current);
  if (leftLevel) leftLevel->set_text(std::to_string(first) + "F");
  if (rightLevel) rightLevel->set_text(std::to_string(first + kBars - 1) + "F");
  const LevelsConfig* table = GameConfig::Instance().GetConfig<LevelsConfig>();
  if (!levels) return;
  for (int i = 0; i < kBars; ++i) {
    const int level = first + i;
    // Without a table each bar gets a default row, so the passed, current and coming states are
    // still shown.
    const LevelData row = table ? table->GetLevelData(level) : LevelData{};
    Transform* child = levels->transform()->Find("level" + std::to_string(i + 1));
    LevelBar* bar = child ? child->gameObject()->GetComponent<LevelBar>() : nullptr;
    // One missing bar is logged and skipped; the rest of the strip is still set up.
    if (!bar) {
      Log::Error("LevelInfo '" + gameObject()->name() + "': no bar \"level" + std::to_string(i + 1) + "\"");
      continue;
    }
    const LevelState state = level < current    ? LevelState::LEVEL_PASS
                             : level == current ? LevelState::LEVEL_CURRENT
                                                : LevelState::LEVEL_NOCOMPLETE;
    bar->SetState(state, row.unLockItem, row.bossLevel);
    // Bars beyond the current level get their state but no pulse, so the wave stops at the current
    // floor.
    if (level > current || !bar->line) continue;
    Transform* line = bar->line->transform();
    // The delay before the pulse grows with i and the delay after it shrinks by the same amount,
    // so each bar's loop has equal length and the wave keeps its order. With the default times a
    // loop lasts 15 * 0.02 + 2 * 0.14 + 1 = 1.58 seconds for any i; bar i = 3 starts its pulse
    // 0.06 seconds in.
    DOTween::Sequence()
        .AppendInterval(intervalTime * static_cast<float>(i))
        .Append(DOScaleY(line, 1.2f, scaleTime))
        .Append(DOScaleY(line, 1.0f, scaleTime))
        .AppendInterval(intervalTime * static_cast<float>(kBars - i) + waitTime)
        .SetLoops(-1)
        .SetTarget(line);
  }
}

}  // namespace tiptoe
