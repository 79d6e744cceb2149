#pragma once
// A rigid body moves its object (and the colliders on it and below it) under physics. A dynamic body
// writes its pose to its transform after every physics step; a kinematic body follows its transform
// (code and tweens move it) and pushes dynamic bodies out of its way. A transform moved by code moves
// its dynamic body too (a teleport, keeping the velocity).
//
// Velocity, forces and the other settings are applied at the next physics step. Constraints freeze
// movement along world axes and rotation about world axes; they may change at any time.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace tiptoe {

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

class Rigidbody : public Component {
  TIPTOE_COMPONENT(Rigidbody, Component)

 public:
  float mass = 1.0f;
  // Slows the body down: the velocity loses about drag × 0.02 of itself every physics step.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Combined flags; scene files write a number, or one name ("FreezeRotation").
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 velocity() const { return velocity_; }
  void set_velocity(Vector3 v) { velocity_ = v; }
  // Radians per second about world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void set_angularVelocity(Vector3 w) { angularVelocity_ = w; }

  // In the object's local space. Until set, it is the volume centre of the body's solid colliders.
  Vector3 centerOfMass() const;
  void set_centerOfMass(Vector3 local);
  void ResetCenterOfMass() { centerOfMassSet_ = false; }
  Vector3 worldCenterOfMass() const;

  // The body's pose: its transform's, which the physics world keeps in step with the simulation.
  Vector3 position() const;
  Quaternion rotation() const;

  // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose at the next physics step: a kinematic body sweeps there and pushes
  // what is in the way; a dynamic body is placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Bodies never fall asleep in this engine; these keep code written for sleeping bodies working.
  void Sleep() {
    velocity_ = {};
    angularVelocity_ = {};
  }
  void WakeUp() {}
  bool IsSleeping() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 centerOfMass_;
  bool centerOfMassSet_ = false;
  Vector3 force_;  // accumulated until the next step
  Vector3 torque_;
  Vector3 torqueImpulse_;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::RigidbodyConstraints, {tiptoe::RigidbodyConstraints::None, "None"},
                  {tiptoe::RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                  {tiptoe::RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                  {tiptoe::RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                  {tiptoe::RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                  {tiptoe::RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                  {tiptoe::RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                  {tiptoe::RigidbodyConstraints::FreezePosition, "FreezePosition"},
                  {tiptoe::RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                  {tiptoe::RigidbodyConstraints::FreezeAll, "FreezeAll"});
TIPTOE_ENUM_NAMES(tiptoe::ForceMode, {tiptoe::ForceMode::Force, "Force"},
                  {tiptoe::ForceMode::Acceleration, "Acceleration"}, {tiptoe::ForceMode::Impulse, "Impulse"},
                  {tiptoe::ForceMode::VelocityChange, "VelocityChange"});
