// The hub's popups: siblings of the hub's object, looked up by name on every call.
#include "engine/core/transform.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/hud_popups.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
namespace {
// Gives null both when the hub has no parent and when the parent has no child of that name, so
// callers need one check only.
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
  if (auto* effect = popup->GetComponent<PopupEffect>()) effect->ShowPopup(true);
}

// The check runs first, so the amount tested and shown is the one it leaves. With offlineGold at
// 120 the popup opens and receives 120; at 0 it is not even looked up.
void UIManager::ShowOfflineReward() {
  PlayerData& record = PlayerData::Instance();
  record.CheckOfflineReward();
  if (record.offlineGold <= 0) return;
  GameObject* popup = FindSiblingPopup(*this, "OfflineRewardPopup");
  if (!popup) return;
  if (auto* effect = popup->GetComponent<PopupEffect>()) effect->ShowPopup(true);
  if (auto* reward = popup->GetComponent<OfflineRewardPopup>()) reward->SetRewardCount(record.offlineGold);
}

}  // namespace tiptoe
