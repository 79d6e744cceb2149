#pragma once
// One button per item card type: shows the card count and uses a card, or grants one card per
// level for a rewarded advert. The looks are the positions of its own state machine.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/config/game_enums.h"
#include "game/screens/hud_labels.h"

namespace tiptoe {

class StateManager;
class Text;

enum class ItemButtonState : int32_t { LOCK = 0, NORMAL = 1, ADS = 2, DISABLE = 3 };

class ItemButton : public Component {
  TIPTOE_COMPONENT(ItemButton, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdateItem();
  void SetState(ItemButtonState state);
  void OnClick();
  ItemButtonState state() const { return state_; }

  ItemType type = ItemType::GUN;
  Ref<Text> count;
  Ref<StateManager> stateManager;

 private:
  ItemButtonState state_ = ItemButtonState::LOCK;
};

// A marker over a level object (an item card lying in the level) that goes once its type is
// unlocked.
class ItemHUD : public HUDUI {
  TIPTOE_COMPONENT(ItemHUD, HUDUI)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnItemUnlock();

  ItemType itemType = ItemType::GUN;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::ItemButtonState, {tiptoe::ItemButtonState::LOCK, "LOCK"},
                  {tiptoe::ItemButtonState::NORMAL, "NORMAL"}, {tiptoe::ItemButtonState::ADS, "ADS"},
                  {tiptoe::ItemButtonState::DISABLE, "DISABLE"});
