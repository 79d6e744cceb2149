/*
 * Shows the offline reward amount and the sound and vibration switches, with PlayerData as the
 * single source of truth. The popups keep no copy of the settings: a click asks the UIManager to
 * change one, then UpdateState reads both back from the record and repaints both switches.
 */
#include "game/screens/hud_popups.h"

#include "engine//core/type_info.h"
#include "engine/core/codecs.h"
#include "engine/ui/text.h"
#include "game/config/string_util.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(OfflineRewardPopup) {
  t.Field("value", &OfflineRewardPopup::value);
  t.Method("OnCollect", &OfflineRewardPopup::OnCollect);
}

TIPTOE_DEFINE_COMPONENT(SettingPopup) {
  t.Field("Sound", &SettingPopup::Sound);
  t.Field("Vibration", &SettingPopup::Vibration);
  t.Method("UpdateState", &SettingPopup::UpdateState);
  t.Method("OnSoundClick", &SettingPopup::OnSoundClick);
  t.Method("OnVibrationClick", &SettingPopup::OnVibrationClick);
}

void OfflineRewardPopup::SetRewardCount(int64_t count) {
  if (value) value->set_text(StringUtil::GetGoldString(count));
}

void OfflineRewardPopup::OnCollect() { PlayerData::Instance().GetOfflineReward(false); }

namespace {
// Maps a setting to a look index, so on gives 0 and off gives 1. A missing switch is skipped,
// which lets a popup carry only one of the two.
void ShowSwitch(StateManager* looks, bool on) {
  if (!looks) return;
  const int state = on ? 0 : 1;
  // A switch without the needed look stays as it is.
  if (looks->GetStateByIndex(state)) looks->SetState(state);
}
}  // namespace

void SettingPopup::Start() { UpdateState(); }

void SettingPopup::UpdateState() {
  const PlayerData& record = PlayerData::Instance();
  ShowSwitch(Sound.get(), record.sound);
  ShowSwitch(Vibration.get(), record.vibration);
}

void SettingPopup::OnSoundClick() {
  // The repaint must come after the hub's call, or the switch would show the old value. With no
  // hub the setting is not touched and the repaint shows the record as it stands.
  if (UIManager* hub = UIManager::Instance()) hub->OnSoundSettingClick();
  UpdateState();
}

void SettingPopup::OnVibrationClick() {
  if (UIManager* hub = UIManager::Instance()) hub->OnVibrationSettingClick();
  UpdateState();
}

}  // namespace tiptoe
