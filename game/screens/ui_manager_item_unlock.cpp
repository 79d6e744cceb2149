// The item-unlock popup: a sibling of the hub's object named "ItemUnLockPopup".
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/item_unlock_popup.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

void UIManager::OnItemUnlock(ItemType item) {
  // The event goes out whether or not the popup can be shown.
  SDKManager::instance().sendGameActEvent("Unlocking_skills" + std::string(EnumName(item)));
  Transform* parent = transform()->parent();
  Transform* popup = parent ? parent->Find("ItemUnLockPopup") : nullptr;
  if (!popup) return;
  GameObject* go = popup->gameObject();
  if (auto* effect = go->GetComponent<PopupEffect>()) effect->ShowPopup(true);
  if (auto* unlock = go->GetComponent<ItemUnLockPopup>()) unlock->SetItemUnlockType(item);
}

}  // namespace tiptoe
