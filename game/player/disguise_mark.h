#pragma once
// The mark under the disguised spy: a flat ring on the floor around its feet, drawn with the
// uniform so that the player keeps track of their own figure among the guards it fools. The ring
// is built as a mesh when the mark is created; it is looks only and has no collider.
#include "engine/core/component.h"

namespace tiptoe {

class DisguiseMark : public Component {
  TIPTOE_COMPONENT(DisguiseMark, Component)

 public:
  float innerRadius = 0.36f;
  float outerRadius = 0.48f;
  int segments = 40;

  void Awake() override;
};

}  // namespace tiptoe
