#pragma once
// A guard asleep on its post. Anything that comes into its volume wakes it: it turns round, jumps
// up and, unless the spy is disguised or invisible by the end of that jump, the level is lost. It
// has no sight of its own; its volume alone decides, and it wakes only once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/wiring_check.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Collider;
class GameObject;

class SleepPolice : public Component, public WiringCheck {
  TIPTOE_COMPONENT(SleepPolice, Component)

 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kJumpSeconds = 0.5f;

  void OnTriggerEnter(Collider* other) override;
  void OnDestroy() override;
  void OnJumpEnd();
  // Wakes the guard as a body entering its volume does; scene relays may bind it.
  void WakeUp();

  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  Sequence seq;
  Ref<GameObject> PoliceActionRoot;
  Ref<GameObject> SleepEffect;
  Ref<GameObject> warning;
  bool IsRunning = true;
};

}  // namespace tiptoe
