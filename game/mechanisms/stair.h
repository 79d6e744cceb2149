#pragma once
// The level's goal: the spy reaching the stairs in its normal state walks down three landings and
// the level is won a moment later.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Stair : public Component {
  TIPTOE_COMPONENT(Stair, Component)

 public:
  static constexpr float kJumpPower = 2.0f;
  static constexpr float kJumpSeconds = 0.3f;

  void OnTriggerEnter(Collider* other) override;
  void DoPlayerStep();
  void OnJumpEnd();
  // Run by the delayed call "DelayWin".
  void DelayWin();

  // Where the spy is placed on arrival, then its three landing points.
  Ref<Transform> step, step1, step2, step3;
  Sequence seq;
  bool running = true;
};

}  // namespace tiptoe
