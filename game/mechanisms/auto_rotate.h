#pragma once
// Level furniture that turns steadily about its own vertical axis while the level is in play
// (a rotating obstacle, a spinning sign); it holds still before the start and after the end.
#include "engine/core/component.h"

namespace tiptoe {

class AutoRotate : public Component {
  TIPTOE_COMPONENT(AutoRotate, Component)

 public:
  void Update() override;

  // Degrees per second.
  float Speed = 30;
};

}  // namespace tiptoe
