/*
 * Runs the screen shown after a level. Awake subscribes to LevelFinished and Heard keeps the
 * latest result, which must have arrived by the time Enter picks the failure or the win. EnterWin
 * pays and saves the win at once; the coins, bar and counting label only display what is already
 * in the record. After that the buttons drive the flow: they hand the next step to an advert,
 * mostly wrapped by Later, and the steps lead through CheckLuckSkin to CheckChest.
 */
#include "game/screens/game_end_state.h"

#include <algorithm>
#include <string>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/world_events.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/common_config.h"
#include "game/config/game_config.h"
#include "game/config/levels_config.h"
#include "game/config/luck_config.h"
#include "game/progress/player_data.h"
#include "game/screens/chest_state.h"
#include "game/screens/effects/coin_fly_effect.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/effects/pulse_effects.h"
#include "game/screens/ui_manager.h"
#include "game/services/game_user_info.h"
#include "game/services/sdk_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(GameEndState) {
  t.Field("levelReward", &GameEndState::levelReward);
  t.Field("luckBar", &GameEndState::luckBar);
  t.Field("LuckValue", &GameEndState::LuckValue);
  t.Field("multiple", &GameEndState::multiple);
  t.Field("randomDiscountSkin", &GameEndState::randomDiscountSkin);
  t.Field("price", &GameEndState::price);
  t.Field("discountPrice", &GameEndState::discountPrice);
  t.Field("discout", &GameEndState::discout);
  t.Field("randomLuckSkin", &GameEndState::randomLuckSkin);
  t.Field("chestSkin", &GameEndState::chestSkin);
  t.Field("particles", &GameEndState::particles);
  t.Field("coinExp", &GameEndState::coinExp);
  t.Field("winBurst", &GameEndState::winBurst);
  t.Field("coinFly", &GameEndState::coinFly);
  t.Field("delayShows", &GameEndState::delayShows);
  t.Field("skinDelayShows", &GameEndState::skinDelayShows);
  t.Field("freeDelayShows", &GameEndState::freeDelayShows);
  t.Field("freeText", &GameEndState::freeText);
  t.Field("failReason", &GameEndState::failReason);
  t.Method("OnLevelMultipleADReward", &GameEndState::OnLevelMultipleADReward);
  t.Method("OnSkipButtonClick", &GameEndState::OnSkipButtonClick);
  t.Method("OnGetADGold", &GameEndState::OnGetADGold);
  t.Method("OnBuySkin", &GameEndState::OnBuySkin);
  t.Method("OnLoseClick", &GameEndState::OnLoseClick);
  t.Method("OnGetLuckSkinClick", &GameEndState::OnGetLuckSkinClick);
  t.Method("OnLoseFreeClick", &GameEndState::OnLoseFreeClick);
  t.Method("OnChestItemClick", &GameEndState::OnChestItemClick);
  t.Method("ShowCoinExp", &GameEndState::ShowCoinExp);
  // ShowCoinExp schedules this step by the same name.
  t.Method("CheckChest", &GameEndState::CheckChest);
}

namespace {
constexpr float kBarDelay = 0.5f;
constexpr float kBarTime = 1.0f;
constexpr float kFadeTime = 1.0f;

// What a level pays, with the player's gold skill counted in. The skill is read at each call.
// Without the table the result is 0, so the win still goes through but pays no gold.
int LevelBonus(int level) {
  const LevelsConfig* table = GameConfig::Instance().GetConfig<LevelsConfig>();
  if (!table) {
    Log::Error("GameEndState: no level table, so the level pays nothing");
    return 0;
  }
  return table->GetLevelBonus(level, PlayerData::Instance().GetSkillBonus(SkillType::GOLD_BONUS));
}

int LevelMultiple() {
  const CommonConfig* table = GameConfig::Instance().GetConfig<CommonConfig>();
  if (!table) {
    Log::Error("GameEndState: no common table, so the advert multiplies nothing");
    return 0;
  }
  return table->ADSLevelMultipleReward;
}
}  // namespace

std::function<void()> GameEndState::Later(void (GameEndState::*step)()) {
  // An advert may answer after the scene is gone; the step then has no screen to run on.
  return [self = Ref<GameEndState>(this), step] {
    if (self) (self.get()->*step)();
  };
}

std::string GameEndState::FailReasonText(std::optional<LossCause> cause) {
  switch (cause.value_or(LossCause::Unexplained)) {
    case LossCause::Caught:
      return "Caught!";
    case LossCause::Shocked:
      return "Shocked!";
    case LossCause::Fell:
      return "You fell!";
    case LossCause::Beam:
      return "Spotted by a beam!";
    case LossCause::Unexplained:
      break;
  }
  return "";
}

void GameEndState::Awake() {
  stateManager_.reset(GetComponent<StateManager>());
  if (World* w = world()) w->GetSystem<WorldEvents>().Of<LevelFinished>().Subscribe(this, &GameEndState::Heard);
}

void GameEndState::OnDestroy() {
  // Must name the same object and method as the subscription in Awake, so that no event reaches a
  // destroyed screen.
  if (World* w = world()) w->GetSystem<WorldEvents>().Of<LevelFinished>().Unsubscribe(this, &GameEndState::Heard);
}

void GameEndState::SetState(GameEndSubState state) {
  if (stateManager_) stateManager_->SetState(state);
}

// Chooses the sub-screen from the result heard earlier. A loss ends here after setting its text;
// only a win touches the player's gold, level and luck.
void GameEndState::Enter(ASState* from) {
  UIRenderModeState::Enter(from);
  SDKManager& sdk = SDKManager::instance();
  sdk.PlayAd(2, nullptr);
  if (!finished_.won) {
    if (Text* reason = failReason.get()) reason->set_text(FailReasonText(finished_.cause));
    SetState(GameEndSubState::FAIL);
    sdk.sendGameActEvent("fail");
    return;
  }
  EnterWin();
}

void GameEndState::Exit(ASState* to) {
  UIRenderModeState::Exit(to);
  // Stops the tweens that have this screen as their target: the wait before the coins fly, and the
  // luck bar with the fade-in that follows it. The percentage count has its label as target and is
  // not reached by this call.
  DOTween::Kill(this);
}

void GameEndState::EnterWin() {
  SetState(GameEndSubState::NORMAL_SUCCESS);
  SDKManager& sdk = SDKManager::instance();
  GameUserInfo& user = GameUserInfo::instance();
  // The flag is set right after the event, so later wins of the same user do not report it again.
  if (user.isValidUser() != "1") {
    sdk.sendCommActEvent("validuser");
    user.set_isValidUser("1");
  }
  sdk.sendGameActEvent("success");

  PlayerData& record = PlayerData::Instance();
  level_ = finished_.level;
  record.SetLevel(level_);
  reward_ = LevelBonus(level_);
  record.AddGold(reward_);
  // The old value is kept beside the new one because the bar and the label animate from one to the
  // other. If the table answers 80 for 60, the record holds 80 at once while the display climbs
  // from 60 to 80.
  const int luck = record.GetLuck();
  int target = luck;
  if (luck < 100) {
    const LuckConfig* table = GameConfig::Instance().GetConfig<LuckConfig>();
    if (table) {
      target = table->GetNextLuck(luck);
    } else {
      Log::Error("GameEndState: no luck table, so the luck bar stays where it is");
    }
  }
  record.SetLuck(target);
  // Also true for a bar that was already full on entry, so an offer that was not reached earlier
  // is made now. CheckLuckSkin empties the bar.
  luckSkin_ = target >= 100;
  // Gold, level and luck are saved together before the animations and adverts, so closing the game
  // during them does not lose the win.
  record.Save();

  // Hidden until the bar has filled; FadeIn brings them back.
  for (auto& group : delayShows)
    if (group) group->set_alpha(0);
  if (levelReward) levelReward->set_text("+" + std::to_string(reward_));
  Celebrate();

  if (luckBar) {
    auto* rect = luckBar->GetComponent<RectTransform>();
    if (rect) {
      const Vector2 size = rect->sizeDelta();
      // The bar is never drawn wider than full, whatever a carried-over luck value says.
      auto width = [size](int value) { return size.x * static_cast<float>(std::clamp(value, 0, 100)) / 100.0f; };
      // The width found on entry stands for 100%, so it is read before being overwritten. A bar
      // 300 wide with luck 60 starts at 180.
      rect->set_sizeDelta({width(luck), size.y});
      DOSizeDelta(rect, Vector2{width(target), size.y}, kBarTime)
          .SetDelay(kBarDelay)
          .SetTarget(this)
          .OnComplete([this] { FadeIn(delayShows, 0); });
    }
  } else {
    // Without a bar there is no completion to wait for, so the delay takes its place: 0.5 + 1.0 =
    // 1.5 seconds, the moment a bar would have finished.
    FadeIn(delayShows, kBarDelay + kBarTime);
  }
  if (LuckValue) {
    LuckValue->set_text(std::to_string(luck) + "%");
    // The running value is shared by the getter and the setter and has to outlive this method, so
    // it lives on the heap and goes when the tween drops both functions.
    auto shown = std::make_shared<int>(luck);
    Text* label = LuckValue.get();
    DOTween::To([shown] { return *shown; },
                [shown, label](int value) {
                  *shown = value;
                  label->set_text(std::to_string(value) + "%");
                },
                target, kBarTime)
        .SetDelay(kBarDelay)
        .SetTarget(label);
  }
  if (multiple) multiple->set_text("X" + std::to_string(LevelMultiple()));
}

// Fades each group in over kFadeTime after the given delay, skipping empty references. The groups
// are expected to be transparent already, as this method does not reset them.
void GameEndState::FadeIn(const std::vector<Ref<CanvasGroup>>& groups, float delay) {
  for (const auto& group : groups) {
    if (!group) continue;
    CanvasGroup* g = group.get();
    DOFade(g, 1.0f, kFadeTime).SetDelay(delay).OnComplete([g] {
      // A blink drives the alpha of the same canvas group, so it starts only when the fade has
      // finished; earlier, the two would pull against each other.
      if (auto* blink = g->GetComponent<BlinkEffect>()) blink->RunEffect();
    });
  }
}

void GameEndState::OnLevelMultipleADReward() {
  SDKManager::instance().sendGameActEvent("Get_rewards");
  if (UIManager* hub = UIManager::Instance()) hub->ViewFullADS(Later(&GameEndState::GetLevelMultipleADReward));
}

// Pays the advert's reward on top of the bonus from EnterWin: a bonus of 50 and a multiple of 3
// add 150, for 200 in total. The product is computed in 64 bits, and a missing table makes it 0.
// The skin offer follows either way.
void GameEndState::GetLevelMultipleADReward() {
  PlayerData::Instance().AddGold(static_cast<int64_t>(LevelBonus(level_)) * LevelMultiple());
  CheckLuckSkin();
}

// Declines the multiplied reward. It joins the same path as the rewarded button, at CheckLuckSkin,
// without the extra gold.
void GameEndState::OnSkipButtonClick() {
  SDKManager::instance().sendGameActEvent("victory_next");
  if (UIManager* hub = UIManager::Instance()) hub->ViewQuickADS(Later(&GameEndState::CheckLuckSkin));
}

// Only reports the press; it pays nothing and leaves the sub-screen as it is.
void GameEndState::OnGetADGold() { SDKManager::instance().sendGameActEvent("get_coin"); }

}  // namespace tiptoe
