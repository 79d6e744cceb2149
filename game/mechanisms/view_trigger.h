#pragma once
// Hides an object (a roof, a wall in front of the camera) while the spy is inside a volume.
#include "engine/core/component.h"

namespace tiptoe {

class ViewTrigger : public Component {
  TIPTOE_COMPONENT(ViewTrigger, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  Ref<GameObject> HideObject;
};

}  // namespace tiptoe
