// The item-unlock popup: a sibling of the hub's object named "ItemUnLockPopup".
#include <string>

#include "engine/core/transform.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

void UIManager::OnItemUnlock(ItemType item) {
  // The event goes out whether or not the popup can be shown.
  SDKManager::instance().sendGameActEvent("Unlocking_skills" + std::string(EnumName(item)));
  Transform* parent = transform()->parent();
  Transform* popup = parent ? parent->Find("ItemUnLockPopup") : nullptr;
  if (!popup) return;
  // Opening the popup (its PopupEffect) and showing the card (its ItemUnLockPopup, which uses the
  // new card at once) are those components' jobs; a popup without them stays as it is.
}

}  // namespace tiptoe
