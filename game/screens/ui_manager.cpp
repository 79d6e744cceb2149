/*
 * Connects the hub to its world's economy events and makes its methods available by name. Between
 * Awake and OnDestroy each followed event reaches its own Heard overload, which raises the
 * matching static notification or, for an unlocked item, calls OnItemUnlock. Screen changes take a
 * separate path, through SetState to the StateManager on the same object.
 */
#include "game/screens/ui_manager.h"

#include "engine/core/codecs.h"
#include "engine/core/world_events.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(UIManager) {
  t.Method("OnGoldChanged", &UIManager::OnGoldChanged);
  t.Method("OnItemChanged", &UIManager::OnItemChanged);
  t.Method("OnChanceChanged", &UIManager::OnChanceChanged);
  t.Method("OnSkinChanged", &UIManager::OnSkinChanged);
  t.Method("OnPurchaseRemoveADS", &UIManager::OnPurchaseRemoveADS);
  t.Method("ShowOfflineReward", &UIManager::ShowOfflineReward);
  t.Method("ShowNoMoneyPopup", &UIManager::ShowNoMoneyPopup);
  t.Method("OnPlayButtonClick", &UIManager::OnPlayButtonClick);
  t.Method("OnBackButtonClick", &UIManager::OnBackButtonClick);
  t.Method("OnRetryButtonClick", &UIManager::OnRetryButtonClick);
  t.Method("OnADRetryButtonClick", &UIManager::OnADRetryButtonClick);
  t.Method("OnSkipButtonClick", &UIManager::OnSkipButtonClick);
  t.Method("OnADSkipButtonClick", &UIManager::OnADSkipButtonClick);
  t.Method("OnFailADSkipButtonClick", &UIManager::OnFailADSkipButtonClick);
  t.Method("OnViewADSToNext", &UIManager::OnViewADSToNext);
  t.Method("OnGoldADSClick", &UIManager::OnGoldADSClick);
  t.Method("OnRemoveADS", &UIManager::OnRemoveADS);
  t.Method("OnRemoveADSSuccess", &UIManager::OnRemoveADSSuccess);
  t.Method("OnRestoreClick", &UIManager::OnRestoreClick);
  t.Method("OnRestoreClickSuccess", &UIManager::OnRestoreClickSuccess);
  t.Method("OnPrivacyClick", &UIManager::OnPrivacyClick);
  t.Method("OnSoundSettingClick", &UIManager::OnSoundSettingClick);
  t.Method("OnVibrationSettingClick", &UIManager::OnVibrationSettingClick);
  t.Method("Save", &UIManager::Save);
}

template <class Event>
void UIManager::Follow(bool on) {
  if (!world()) return;
  Notification<const Event&>& list = world()->GetSystem<WorldEvents>().Of<Event>();
  // The declared pointer type selects the overload: for GoldChanged it is Heard(const
  // GoldChanged&). The name alone would be ambiguous.
  void (UIManager::*heard)(const Event&) = &UIManager::Heard;
  if (on)
    list.Subscribe(this, heard);
  else
    list.Unsubscribe(this, heard);
}

// One list serves both directions, so what Awake subscribes is exactly what OnDestroy removes; a
// new event needs a line here and a Heard overload.
void UIManager::FollowEconomy(bool on) {
  Follow<GoldChanged>(on);
  Follow<ItemsChanged>(on);
  Follow<ItemUnlocked>(on);
  Follow<ChanceChanged>(on);
  Follow<SkinChanged>(on);
}

// The last hub to awake is the one Instance returns.
void UIManager::Awake() {
  instance_.reset(this);
  stateManager.reset(GetComponent<StateManager>());
  FollowEconomy(true);
}

void UIManager::OnDestroy() { FollowEconomy(false); }

// Without a StateManager on the object the request is dropped silently.
void UIManager::SetState(ASState* state) {
  if (stateManager) stateManager->SetState(state);
}

}  // namespace tiptoe
