// The hub's popups: siblings of the hub's object, looked up by name on every call.
#include "engine/core/transform.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
namespace {
GameObject* FindSiblingPopup(const UIManager& hub, std::string_view name) {
  Transform* parent = hub.transform()->parent();
  if (!parent) return nullptr;
  Transform* popup = parent->Find(name);
  return popup ? popup->gameObject() : nullptr;
}
}  // namespace

void UIManager::ShowNoMoneyPopup() {
  GameObject* popup = FindSiblingPopup(*this, "NoMoneyPopup");
  if (!popup) return;
  // Opening it is its PopupEffect's job, which the popup screens bring.
  (void)popup;
}

void UIManager::ShowOfflineReward() {
  PlayerData& record = PlayerData::Instance();
  record.CheckOfflineReward();
  if (record.offlineGold <= 0) return;
  GameObject* popup = FindSiblingPopup(*this, "OfflineRewardPopup");
  if (!popup) return;
  // Opening the popup (its PopupEffect) and setting its reward label (its OfflineRewardPopup) are
  // done by those components, which the popup screens bring; a popup without them stays as it is.
  (void)popup;
}

}  // namespace tiptoe
