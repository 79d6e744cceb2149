#pragma once
// A figure that steps forward and then sinks out of sight each time the spy comes into its volume.
// It never ends the level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Collider;

class Boss : public Component {
  TIPTOE_COMPONENT(Boss, Component)

 public:
  static constexpr float kStepSeconds = 0.5f;

  void OnTriggerEnter(Collider* other) override;
  void OnDestroy() override;

  Sequence seq;
};

}  // namespace tiptoe
