// The click handlers of the level screens' buttons. Whatever touches the level being played goes
// through the game manager's hooks, which every level scene's manager plugs in.
#include <string>

#include "engine/core/log.h"
#include "engine/core/world_events.h"
#include "game/config/common_config.h"
#include "game/config/game_config.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/comm_not_destroy.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {
void ResetCurrentScene(bool isBack) {
  if (LevelFlow* flow = LevelFlow::Current()) flow->ResetCurrentScene(isBack);
}

void GoNextScene() {
  if (LevelFlow* flow = LevelFlow::Current()) flow->GoNextScene();
}

const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void UIManager::OnPlayButtonClick() {
  SDKManager& sdk = SDKManager::instance();
  sdk.sendCommActEvent(PlayerData::Instance().level == 0 ? "game_first_start" : "game_start");
  sdk.sendGameActEvent("play");
  if (LevelFlow* flow = LevelFlow::Current()) flow->StartLevel();
}

void UIManager::OnBackButtonClick() {
  SDKManager::instance().sendGameActEvent("back");
  // The reloaded level opens on its start screen rather than straight into play.
  if (LevelFlow* flow = LevelFlow::Current()) flow->SetSkipPrepare(false);
  ResetCurrentScene(true);
}

void UIManager::OnRetryButtonClick() { ResetCurrentScene(false); }

void UIManager::OnADRetryButtonClick() {
  SDKManager::instance().sendGameActEvent("retry");
  // The advert may end after this hub's scene is gone, so the continuation holds no hub.
  ViewQuickADS([] { ResetCurrentScene(false); });
}

void UIManager::OnSkipButtonClick() {
  // Without a level being played there is nothing to pass, and writing level 0 would wipe the
  // player's progress.
  const int level = LevelFlow::CurrentLevel();
  if (level < 1) return;
  PlayerData& record = PlayerData::Instance();
  record.SetLevel(level);
  record.Save();
  GoNextScene();
}

void UIManager::OnADSkipButtonClick() { SDKManager::instance().sendGameActEvent("skip"); }

void UIManager::OnFailADSkipButtonClick() { SDKManager::instance().sendGameActEvent("fail_skip"); }

void UIManager::OnViewADSToNext(bool value) {
  if (value) {
    ViewQuickADS([] { GoNextScene(); });
  } else {
    GoNextScene();
  }
}

void UIManager::OnGoldADSClick() {
  ViewFullADS([] {
    const CommonConfig* table = GameConfig::Instance().GetConfig<CommonConfig>();
    if (!table) {
      Log::Error("OnGoldADSClick: no common table, so no advert gold to add");
      return;
    }
    PlayerData::Instance().AddGold(table->ADSRewardGold);
  });
}

void UIManager::OnRemoveADS() {
  // The store answers later, perhaps in another scene: the success goes to the hub of that scene.
  SDKManager::instance().recharge([] {
    if (UIManager* hub = Instance()) hub->OnRemoveADSSuccess();
  });
}

void UIManager::OnRemoveADSSuccess() {
  if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip("Purchase Success", Comm_NotDestroy::kTipDelay, nullptr);
  OnPurchaseRemoveADS();
}

void UIManager::OnRestoreClick() {
  SDKManager::instance().restoreRecharge([] {
    if (UIManager* hub = Instance()) hub->OnRestoreClickSuccess();
  });
}

void UIManager::OnRestoreClickSuccess() {
  if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip("Restore Purchase Successful", Comm_NotDestroy::kTipDelay, nullptr);
  OnPurchaseRemoveADS();
}

void UIManager::OnSoundSettingClick() {
  PlayerData& record = PlayerData::Instance();
  // In memory only: the next save of the record, whatever triggers it, writes the setting.
  record.sound = !record.sound;
  Log::Info(std::string("Sound Enable:") + BoolText(record.sound));
  if (World* w = world()) w->GetSystem<WorldEvents>().Publish(SoundSettingChanged{record.sound});
}

void UIManager::OnVibrationSettingClick() {
  PlayerData& record = PlayerData::Instance();
  record.vibration = !record.vibration;
  Log::Info(std::string("Vibration Enable:") + BoolText(record.vibration));
}

void UIManager::OnPrivacyClick() {
  // The adverts, analytics and store are stand-ins of our own: what they are told is written to the
  // data folder, next to the save, and goes nowhere else.
  if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip(kPrivacyTip, Comm_NotDestroy::kTipDelay, nullptr);
}

void UIManager::Save() {
  const bool saved = PlayerData::Instance().Save();
  if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip(saved ? kSavedTip : kNotSavedTip, Comm_NotDestroy::kTipDelay, nullptr);
}

}  // namespace tiptoe
