#pragma once
// Swaps an intact object for its broken version the moment a character runs into it. The intact
// object's collider gets a relay of its own on the first frame; the break cannot be undone.
#include "engine/core/component.h"

namespace tiptoe {

class FracturedLink : public Component {
  TIPTOE_COMPONENT(FracturedLink, Component)

 public:
  void Start() override;
  void OnFracturedEffect();

  Ref<Collider> Trigger;
  Ref<GameObject> FracturedObject;
};

}  // namespace tiptoe
