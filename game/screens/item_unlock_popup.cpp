/*
 * Fills the unlock popup for one item type, then flies that type's icon to its destination and
 * uses the card. SetItemUnlockType must come before PlayAnim, because PlayAnim takes the type
 * stored there. The icon lists and the popup's looks are all indexed by the type's number minus
 * one.
 */
#include "game/screens/item_unlock_popup.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/config/game_config.h"
#include "game/config/items_config.h"
#include "game/progress/player_data.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ItemUnLockAnimation) {
  t.Field("AnimIcons", &ItemUnLockAnimation::AnimIcons);
  t.Field("EndIcons", &ItemUnLockAnimation::EndIcons);
  t.Field("time", &ItemUnLockAnimation::time).Min(0);
}

TIPTOE_DEFINE_COMPONENT(ItemUnLockPopup) {
  t.Field("itemName", &ItemUnLockPopup::itemName);
  t.Field("itemDes", &ItemUnLockPopup::itemDes);
  t.Field("anim", &ItemUnLockPopup::anim);
  t.Field("itemType", &ItemUnLockPopup::itemType);
  t.Method("PlayAnim", &ItemUnLockPopup::PlayAnim);
}

void ItemUnLockAnimation::PlayAnim(ItemType type) {
  // Type 1 maps to index 0. A type of 0 gives -1, which becomes a huge size_t, so the single
  // upper-bound test below rejects it as well as types past the end of either list.
  const auto i = static_cast<size_t>(static_cast<int>(type) - 1);
  if (i >= AnimIcons.size() || i >= EndIcons.size() || !AnimIcons[i] || !EndIcons[i]) {
    Log::Error("ItemUnLockAnimation '" + gameObject()->name() + "': no icon to fly for item type " +
               std::to_string(static_cast<int>(type)));
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GameObject* icon = AnimIcons[i].get();
  icon->SetActive(true);
  Transform* from = icon->transform();
  const Transform* to = EndIcons[i]->transform();
  // Move and scale share the same duration and ease, so the icon reaches its target's place and
  // size together. That is why one completion callback, on the scale, is enough for both.
  DOMove(from, to->position(), time).SetEase(Ease::InQuart);
  // The callback holds a Ref and checks it, so a flight that ends after this object is gone does
  // nothing.
  Ref<GameObject> self(gameObject());
  DOScale(from, to->localScale(), time).SetEase(Ease::InQuart).OnComplete([self] {
    if (GameObject* go = self.get()) go->SetActive(false);
  });
}

void ItemUnLockPopup::SetItemUnlockType(ItemType type) {
  itemType = type;
  if (const ItemsConfig* items = GameConfig::Instance().GetConfig<ItemsConfig>()) {
    const ItemData d = items->GetItemData(type);
    if (itemName) itemName->set_text(d.name);
    if (itemDes) itemDes->set_text(d.des);
  }
  // Looks are chosen by type even when the item table is absent and the texts were left alone.
  if (auto* looks = GetComponent<StateManager>()) looks->SetState(static_cast<int>(type) - 1);
}

void ItemUnLockPopup::PlayAnim() {
  if (anim) anim->PlayAnim(itemType);
  // The card is used right away, without waiting for the flight to end, and also when no animation
  // is assigned.
  PlayerData::Instance().UseItem(itemType);
}

}  // namespace tiptoe
