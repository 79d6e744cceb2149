#pragma once
// The kill zone below the level: whatever falls into it is parked at a collection point, and the
// spy's arrival loses the level.
#include "engine/core/component.h"

namespace tiptoe {

class DeathArea : public Component {
  TIPTOE_COMPONENT(DeathArea, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
  void TryFakeClear(Collider* other);

  Ref<Transform> WhiteHole;
};

}  // namespace tiptoe
