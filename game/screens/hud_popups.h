#pragma once
// The offline-reward popup and the settings popup of the level screens.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class StateManager;
class Text;

class OfflineRewardPopup : public Component {
  TIPTOE_COMPONENT(OfflineRewardPopup, Component)

 public:
  void SetRewardCount(int64_t count);
  // Collects the gold earned while away, without the advert's multiple.
  void OnCollect();

  Ref<Text> value;
};

// Two switches that show whether sound and vibration are on (state 0) or off (state 1).
class SettingPopup : public Component {
  TIPTOE_COMPONENT(SettingPopup, Component)

 public:
  void Start() override;
  void UpdateState();
  // The switches' own buttons: flip the setting through the hub, then show its new state.
  void OnSoundClick();
  void OnVibrationClick();

  Ref<StateManager> Sound;
  Ref<StateManager> Vibration;
};

}  // namespace tiptoe
