#pragma once
// Pins the rigid body on its own object to a marker: the marker's local position becomes the
// body's centre of mass every frame, so a figure stands up the way its designer placed the marker.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Transform;

class FixMassCenter : public Component {
  TIPTOE_COMPONENT(FixMassCenter, Component)

 public:
  void Update() override;

  Ref<Transform> missCenter;
};

}  // namespace tiptoe
