#pragma once
// The screen hub of a level scene: forwards screen-state changes to the state machine on its own
// object and owns the process-wide change notifications that labels, buttons and the spy follow.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "game/config/game_enums.h"
#include "game/progress/economy_events.h"

namespace tiptoe {

class ASState;
class GameObject;
class StateManager;

using EventHandler = Notification<>;
using AnimationHandler = Notification<GameObject*>;

class UIManager : public Component {
  TIPTOE_COMPONENT(UIManager, Component)

 public:
  // The hub of the current scene; replaced by the next scene's hub (none once destroyed).
  static UIManager* Instance() { return instance_.get(); }

  static inline EventHandler onGoldChangedHandler;
  static inline EventHandler onItemChangedHandler;
  static inline EventHandler onChanceChangedHandler;
  static inline AnimationHandler onChanceChangedAnimHandler;
  static inline EventHandler onSkinChangedHandler;
  static inline EventHandler onPurchaseRemoveADSHandler;

  // The hub follows the record's economy events from its creation to its destruction.
  void Awake() override;
  void OnDestroy() override;

  void SetState(ASState* state);

  void OnGoldChanged() { onGoldChangedHandler.Raise(); }
  void OnItemChanged() { onItemChangedHandler.Raise(); }
  void OnChanceChanged() { onChanceChangedHandler.Raise(); }
  void OnChanceChangedAnim(GameObject* obj) { onChanceChangedAnimHandler.Raise(obj); }
  void OnSkinChanged() { onSkinChangedHandler.Raise(); }
  void OnPurchaseRemoveADS() { onPurchaseRemoveADSHandler.Raise(); }

  // Quick-advert requests since the process started, skipped ones included.
  static inline int32_t ViewADTimes = 0;

  // The advert gates: an interstitial before an action, a rewarded video before a reward. With ad
  // removal bought (and, for the interstitial, on the first two levels) the action runs at once;
  // otherwise the ad service decides whether and when it runs.
  void ViewQuickADS(std::function<void()> action);
  void ViewFullADS(std::function<void()> action);

  // The level screens' buttons.
  void OnPlayButtonClick();
  void OnBackButtonClick();
  void OnRetryButtonClick();
  void OnADRetryButtonClick();
  void OnSkipButtonClick();
  void OnADSkipButtonClick();
  void OnFailADSkipButtonClick();
  void OnViewADSToNext(bool value);
  void OnGoldADSClick();
  void OnRemoveADS();
  void OnRemoveADSSuccess();
  void OnRestoreClick();
  void OnRestoreClickSuccess();
  // What the game keeps and sends, in a tip: all of it stays on this computer.
  void OnPrivacyClick();
  void OnSoundSettingClick();
  void OnVibrationSettingClick();
  // Writes the record and says in a tip whether it was written.
  void Save();
  static constexpr const char* kPrivacyTip = "Your data stays on this computer";
  static constexpr const char* kSavedTip = "Progress saved";
  static constexpr const char* kNotSavedTip = "Progress NOT saved: see the log";

  // Opens the not-enough-gold popup.
  void ShowNoMoneyPopup();
  // Adds the gold earned while away and shows the offline-reward popup when there is any.
  void ShowOfflineReward();
  // An item type obtained for the first time: the analytics event and the item-unlock popup.
  void OnItemUnlock(ItemType item);

  Ref<StateManager> stateManager;

 private:
  void Heard(const GoldChanged&) { OnGoldChanged(); }
  void Heard(const ItemsChanged&) { OnItemChanged(); }
  void Heard(const ItemUnlocked& e) { OnItemUnlock(e.item); }
  void Heard(const ChanceChanged&) { OnChanceChanged(); }
  void Heard(const SkinChanged&) { OnSkinChanged(); }
  template <class Event>
  void Follow(bool on);
  void FollowEconomy(bool on);

  static inline Ref<UIManager> instance_;
};

}  // namespace tiptoe
