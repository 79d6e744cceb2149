/*
 * Turns the item record in PlayerData into a button look, and turns clicks into using a card or
 * asking for an advert. Both the button and the level marker listen to the item-changed handler
 * while enabled, so a change to the record reaches them without direct calls. OnClick decides from
 * the record itself and not from the look last shown.
 */
#include "game/screens/item_button.h"

#include <string>

#include "engine//core/game_object.h"
#include "engine/core/codecs.h"
#include "engine/core/type_info.h"
#include "engine/ui/text.h"
#include "game/config/string_util.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ItemButton) {
  t.Field("type", &ItemButton::type);
  t.Field("count", &ItemButton::count);
  t.Method("UpdateItem", &ItemButton::UpdateItem);
  t.Method("OnClick", &ItemButton::OnClick);
}

TIPTOE_DEFINE_COMPONENT(ItemHUD) {
  t.Field("itemType", &ItemHUD::itemType);
  t.Method("OnItemUnlock", &ItemHUD::OnItemUnlock);
}

void ItemButton::OnEnable() { UIManager::onItemChangedHandler.Subscribe(this, &ItemButton::UpdateItem); }

void ItemButton::OnDisable() { UIManager::onItemChangedHandler.Unsubscribe(this, &ItemButton::UpdateItem); }

void ItemButton::Start() {
  // The state manager is not among the registered fields, so it is found here. A notification
  // before this point records the look in state_ only; the UpdateItem that follows applies it.
  stateManager.reset(GetComponent<StateManager>());
  UpdateItem();
}

void ItemButton::UpdateItem() {
  const PlayerData& record = PlayerData::Instance();
  const int cards = record.GetItemCount(type);
  if (count) count->set_text(StringUtil::GetGoldString(cards));
  // The tests run in order of priority, and ADS is what remains: unlocked, not used, no cards and
  // no advert viewed. For example, a type with 2 cards that is already marked used shows DISABLE,
  // not NORMAL, because the used test comes before the count.
  ItemButtonState look = ItemButtonState::ADS;
  if (!record.ItemIsUnlock(type)) {
    look = ItemButtonState::LOCK;
  } else if (record.IsItemUsed(type)) {
    look = ItemButtonState::DISABLE;
  } else if (cards > 0) {
    look = ItemButtonState::NORMAL;
  } else if (record.IsItemADSViewed(type)) {
    look = ItemButtonState::DISABLE;
  }
  SetState(look);
}

void ItemButton::SetState(ItemButtonState state) {
  state_ = state;
  if (stateManager) stateManager->SetState(state);
}

void ItemButton::OnClick() {
  PlayerData& record = PlayerData::Instance();
  // Same order as in UpdateItem, so a click that arrives on an outdated look cannot use a locked
  // or already used type.
  if (!record.ItemIsUnlock(type) || record.IsItemUsed(type)) return;
  if (record.GetItemCount(type) > 0) {
    SDKManager::instance().sendGameActEvent("Using_skills" + std::string(EnumName(type)));
    record.UseItem(type);
    return;
  }
  if (record.IsItemADSViewed(type)) return;
  UIManager* hub = UIManager::Instance();
  if (!hub) return;
  // The callback captures the type by value and not this button, so it can still grant the card if
  // the button is gone when the advert ends.
  const ItemType item = type;
  hub->ViewFullADS([item] {
    PlayerData& data = PlayerData::Instance();
    // One advert card per type and level, even when two adverts were asked for before either
    // ended.
    if (data.IsItemADSViewed(item)) return;
    data.AddADSItem(item);
  });
}

void ItemHUD::OnEnable() {
  // The base is enabled first and disabled last, so the subscription lives inside the base's
  // enabled time.
  HUDUI::OnEnable();
  UIManager::onItemChangedHandler.Subscribe(this, &ItemHUD::OnItemUnlock);
}

void ItemHUD::OnDisable() {
  UIManager::onItemChangedHandler.Unsubscribe(this, &ItemHUD::OnItemUnlock);
  HUDUI::OnDisable();
}

void ItemHUD::Start() { OnItemUnlock(); }

void ItemHUD::OnItemUnlock() {
  // Also called from Start, which covers a type unlocked before this marker existed and so never
  // announced to it.
  if (PlayerData::Instance().ItemIsUnlock(itemType)) gameObject()->SetActive(false);
}

}  // namespace tiptoe
