#pragma once
// The air stream of a fan: a trigger volume that pushes what stands in it downwind. It sits on a
// child of its fan's `Wind` object, so switching the fan off deactivates the volume's parent and
// the spy and the guards stop counting the push they registered, although no exit is reported.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class EnvConfigAsset;
class Transform;

class Wind : public Component, public WiringCheck {
  TIPTOE_COMPONENT(Wind, Component)

 public:
  // The share of the push the spy gets: its movement adds it to the joystick velocity.
  static constexpr float kPlayerShare = 1.5f / 4.0f;

  void Start() override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  // Push strength with the tuning factor applied.
  float EffectiveForce() const;

  Ref<Transform> WindDirection;
  float Force = 10.0f;
  std::shared_ptr<EnvConfigAsset> TheEnvConfig;
  // Not normalised: the distance to `WindDirection` scales the push.
  Vector3 Direction;
};

}  // namespace tiptoe
