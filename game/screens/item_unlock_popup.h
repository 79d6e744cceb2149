#pragma once
// The popup shown when an item card type is obtained for the first time: the card's name and
// description from the item table, and a button that flies the card's icon to its button on the
// running screen and uses the new card at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/game_enums.h"

namespace tiptoe {

class GameObject;
class Text;

class ItemUnLockAnimation : public Component {
  TIPTOE_COMPONENT(ItemUnLockAnimation, Component)

 public:
  void PlayAnim(ItemType type);

  // The flying icon of item type t at position t - 1, and where it lands.
  std::vector<Ref<GameObject>> AnimIcons;
  std::vector<Ref<GameObject>> EndIcons;
  float time = 1;
};

class ItemUnLockPopup : public Component {
  TIPTOE_COMPONENT(ItemUnLockPopup, Component)

 public:
  void SetItemUnlockType(ItemType type);
  void PlayAnim();

  Ref<Text> itemName;
  Ref<Text> itemDes;
  Ref<ItemUnLockAnimation> anim;
  ItemType itemType = ItemType::GUN;
};

}  // namespace tiptoe
