#pragma once
// A live floor or fence: whatever the spy or a guard steps into while its object is active is
// shocked. Only entering shocks; a body standing inside when the trap is switched on counts as
// entering, so a switch can shock a guard waiting on the plate.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class ElecTrap : public Component {
  TIPTOE_COMPONENT(ElecTrap, Component)

 public:
  void OnTriggerEnter(Collider* other) override;

  // A trap without a trigger volume on its object never shocks anyone.
};

// Flips the active state of `object` (absent is fine).
void FlipActive(GameObject* object);

}  // namespace tiptoe
