#pragma once
// A cell holding an item card: the spy reaching it is handed the card while that card is still
// locked in the progress record. Once unlocked, the card is never handed out again, in this level
// or any other.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/wiring_check.h"
#include "game/config/game_enums.h"

namespace tiptoe {

class Collider;
class GameObject;

class Prison : public Component {
  TIPTOE_COMPONENT(Prison, Component)

 public:
  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  void GetItem();

  ItemType GainItem = ItemType::GUN;
  // The card shown inside the cell; it goes once the card is the spy's or was unlocked before.
  Ref<GameObject> ItemView;
};

}  // namespace tiptoe
