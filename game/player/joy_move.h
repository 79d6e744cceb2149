#pragma once
// Turns the on-screen joystick into the spy's facing and velocity, adds the wind's push, and
// starts the level on the first touch of its start screen; the stick steers only while it runs. The frame step only
// prepares a velocity; the physics step gives it to the body, so the body is touched at physics-step times only (except
// ChagneVelocity with updateImm).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class Joystick;
class Rigidbody;

class JoyMove : public Component {
  TIPTOE_COMPONENT(JoyMove, Component)

 public:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Joystick notifications: every press and every release.
  void OnMoveStart();
  void OnMoveEnd();
  // `v` becomes the waiting velocity; with updateImm the body gets it at once as well.
  void ChagneVelocity(Vector3 v, bool updateImm);

  Ref<Rigidbody> rig;
  float runSpeed = 2.0f;     // world units per second at full deflection
  float speedFactor = 1.0f;  // from the speed skill, refreshed at every press
  bool running = true;       // joystick steering allowed (the spy and the stairs switch it)
  Vector3 UpdateVelocityValue;
  bool UpdateVelocity = false;
  // While the spy's bullet flies the stick still moves the spy but does not turn it; the gun sets
  // this.
  bool BulletInFlight = false;

 private:
  Vector3 WindVelocity() const;
  // The level is running (or there is no level flow at all, as in try-out scenes).
  bool LevelInPlay() const;
  Ref<Joystick> joystick_;
};

}  // namespace tiptoe
