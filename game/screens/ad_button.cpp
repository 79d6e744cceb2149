#include "game/screens/ad_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/common_config.h"
#include "game/config/game_config.h"
#include "game/config/levels_config.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ADbutton) {
  t.Field("type", &ADbutton::type);
  t.Field("value", &ADbutton::value);
  t.Field("available", &ADbutton::available);
  t.Field("unavailable", &ADbutton::unavailable);
  t.Method("OnClick", &ADbutton::OnClick);
}

namespace {
// The advert look and the no-advert look, as the scene gives them in the button's state machine.
constexpr int kAdvertLook = 0;
constexpr int kNoAdvertLook = 1;

std::string ErrorPrefix(const ADbutton& button) { return "ADbutton '" + button.gameObject()->name() + "': "; }
}  // namespace

void ADbutton::Start() {
  const CommonConfig* table = GameConfig::Instance().GetConfig<CommonConfig>();
  const auto needTable = [&](const char* what) {
    if (!table) Log::Error(ErrorPrefix(*this) + "no common table, so no " + what + " to offer");
    return table != nullptr;
  };
  switch (type) {
    case ADButtonType::REWARD_GOLD: {
      if (!needTable("advert gold")) break;
      // The amount shown is the amount paid, whatever the table says by the time the advert ends.
      const int32_t gold = table->ADSRewardGold;
      if (value) value->set_text("+" + std::to_string(gold));
      action = [gold] { PlayerData::Instance().AddGold(gold); };
      break;
    }
    case ADButtonType::OFFLINE_MULTIPLE:
      if (!needTable("offline multiple")) break;
      if (value) value->set_text("GET X" + std::to_string(table->ADSOfflineMultipleReward));
      action = [] { PlayerData::Instance().GetOfflineReward(true); };
      break;
    case ADButtonType::LEVEL_MULTIPLE:
      // The end-of-level screen pays the multiplied reward through its own handler.
      if (needTable("level multiple") && value) value->set_text("X" + std::to_string(table->ADSLevelMultipleReward));
      action = [] {};
      break;
    case ADButtonType::CHANCE:
      action = [] {
        SDKManager::instance().sendGameActEvent("get_gift");
        PlayerData::Instance().GetADSChance();
      };
      break;
    case ADButtonType::LUCK_SKIN:
      // The end-of-level screen grants the luck skin through its own handler.
      action = [] {};
      break;
    case ADButtonType::SKIP_FLOOR:
      PrepareSkipFloor();
      break;
    case ADButtonType::FAIL_SKIP_FLOOR:
      action = [] {
        // Without a level being played there is nothing to pass, and writing level 0 would wipe
        // the player's progress.
        const int level = LevelFlow::CurrentLevel();
        if (level < 1) return;
        PlayerData& record = PlayerData::Instance();
        record.SetLevel(level);
        record.Save();
        if (LevelFlow* flow = LevelFlow::Current()) flow->GoNextScene();
      };
      break;
    default:
      Log::Error(ErrorPrefix(*this) + "unknown type " + std::to_string(static_cast<int>(type)) +
                 "; the button gives nothing");
      break;
  }
  ShowAdvertLook();
}

void ADbutton::PrepareSkipFloor() {
  // A level that introduces an item teaches it, so it cannot be skipped.
  bool teaches = false;
  if (const LevelsConfig* levels = GameConfig::Instance().GetConfig<LevelsConfig>())
    teaches = levels->GetLevelData(LevelFlow::CurrentLevel()).unLockItem != 0;
  if (teaches) {
    if (Button* button = GetComponent<Button>()) button->interactable = false;
    if (auto* gray = GetComponent<DisableEffect>()) gray->SetGray();
  }
  // A greyed button says why it is grey.
  if (available) available->SetActive(!teaches);
  if (unavailable) unavailable->SetActive(teaches);
  action = [] {
    // The continuation may run after the button's scene is gone: it reads the state when it runs.
    LevelFlow* flow = LevelFlow::Current();
    if (!flow) return;
    const GameState state = flow->GetGameState();
    if (state == GameState::Start) SDKManager::instance().sendGameActEvent("Before_the_startskip");
    if (state == GameState::Running) SDKManager::instance().sendGameActEvent("After_the_startskip");
    flow->OnGameWin();
  };
}

void ADbutton::ShowAdvertLook() {
  if (StateManager* looks = GetComponent<StateManager>())
    looks->SetState(PlayerData::Instance().RemoveADS ? kNoAdvertLook : kAdvertLook);
}

void ADbutton::OnClick() {
  UIManager* hub = UIManager::Instance();
  if (!hub) {
    Log::Error(ErrorPrefix(*this) + "no screen hub in this scene to show the advert");
    return;
  }
  // A copy: the advert may end after this button is gone.
  hub->ViewFullADS([reward = action] {
    if (reward) reward();
  });
}

}  // namespace tiptoe
