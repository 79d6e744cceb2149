/*
 * Holds a rigid body's side of the simulation: enabling and disabling it registers and unregisters
 * it with the World's PhysicsWorld. Forces, torques and moves requested by code are stored in
 * members or applied to the stored velocities; nothing here moves the transform. Position and
 * rotation are read straight from the transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/codecs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Rigidbody) {
  t.Field("mass", &Rigidbody::mass).Min(0);
  t.Field("drag", &Rigidbody::drag).Min(0);
  t.Field("angularDrag", &Rigidbody::angularDrag).Min(0);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Field("constraints", &Rigidbody::constraints);
  t.Method("WakeUp", &Rigidbody::WakeUp);
  t.Method("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() {
  if (World* w = world()) w->GetSystem<PhysicsWorld>().RegisterBody(this);
}

void Rigidbody::OnDisable() {
  // Without a World or a PhysicsWorld there is nothing to leave.
  if (World* w = world())
    if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->UnregisterBody(this);
}

Vector3 Rigidbody::centerOfMass() const {
  // A centre set by code wins; otherwise PhysicsWorld works it out, and with no physics at hand it
  // is the local origin.
  if (centerOfMassSet_) return centerOfMass_;
  World* w = world();
  auto* physics = w ? w->FindSystem<PhysicsWorld>() : nullptr;
  return physics ? physics->AutomaticCenterOfMass(this) : Vector3{};
}

void Rigidbody::set_centerOfMass(Vector3 local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass()); }

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Keeps the impulse division finite for a zero mass, which the field's minimum allows.
  float m = mass > 1e-7f ? mass : 1e-7f;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Mass plays no part: an acceleration of 10 with a step of 0.02 s adds 0.2 to the velocity
      // at once.
      velocity_ += force * Time::fixedDeltaTime;
      break;
    case ForceMode::Impulse:
      velocity_ += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      angularVelocity_ += torque * Time::fixedDeltaTime;
      break;
    case ForceMode::Impulse:
      // Kept as an impulse, since turning it into angular velocity takes the body's inertia, which
      // this method does not have.
      torqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocity_ += torque;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  movePosition_ = position;
  // The flag marks a pending target, as any position is a valid value; a later call replaces the
  // earlier target.
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  moveRotation_ = rotation.normalized();
  hasMoveRotation_ = true;
}

}  // namespace tiptoe
