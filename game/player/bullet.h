#pragma once
// The spy's projectile: a child of the spy, hidden between shots. A flight takes a fixed time and
// always hits: the bullet follows its guard level at the muzzle height and shocks it on arrival.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class GunTarget;
class TrailRenderer;
class Transform;

class Bullet : public Component {
  TIPTOE_COMPONENT(Bullet, Component)

 public:
  void Update() override;

  // Starts a flight from the muzzle at `target`.
  void SetTarget(GunTarget* target);
  // The guard aimed at, while it exists.
  GunTarget* Target() const { return targetAlive_ ? target_ : nullptr; }

  Vector3 PosBegin;
  bool IsRunning = false;
  float MaxFlyTime = 0.5f;
  float FlyTime = 0.0f;
  Ref<Transform> ResetTransform;  // the muzzle: start of every flight, height of the aim
  Ref<TrailRenderer> Tail;

 private:
  void EndFlight();

  GunTarget* target_ = nullptr;
  Ref<Component> targetAlive_;
};

}  // namespace tiptoe
