// Moving data between the scene and Bullet around each step.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_internal.h"

namespace tiptoe {

namespace {

// Compares each axis on its own. With eps 0 it asks for exact equality, which the centre of mass
// check uses.
bool Near(Vector3 a, Vector3 b, float eps = 1e-5f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// Positions may differ by up to 1e-5, compared as a squared length. The dot product is taken by
// size because q and -q are the same rotation.
bool NearPose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(static_cast<float>(qa.dot(qb))) - 1.0f) < 1e-7f;
}

// Velocity kept per step under drag d for a step dt is 1 / (1 + d dt); Bullet keeps (1 - damping)^dt.
btScalar DragToDamping(float drag) {
  // Written as a negated test so that NaN also counts as no drag.
  if (!(drag > 0)) return 0;
  const float dt = Time::fixedDeltaTime;
  // For drag 1 and a step of 0.02, keep is 1 / 1.02 = 0.9804. Raised to the power 50 that is about
  // 0.371, so damping is about 0.629, and Bullet's 0.371^0.02 gives 0.9804 again.
  float keep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

struct Factors {
  btVector3 linear, angular;
};
// A frozen axis gets factor 0 and a free one 1; multiplying a velocity by the factors removes its
// frozen parts.
Factors FactorsOf(RigidbodyConstraints c) {
  auto f = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? btScalar(0) : btScalar(1); };
  return {btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                    f(RigidbodyConstraints::FreezePositionZ)),
          btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                    f(RigidbodyConstraints::FreezeRotationZ))};
}

}  // namespace

void PhysicsWorld::Impl::RefreshColliders() {
  // Colliders whose fields, layer, scale or rigid body changed are built again.
  std::vector<Entry*> changed;
  for (auto& [id, ep] : entries) {
    Entry& e = *ep;
    bool rebuild =
        e.collider->isTrigger != e.isTrigger || e.go->layer() != e.layer || !(e.collider->geometry() == e.geometry);
    // The scale comparison and the walk up the parents run only when the transform's stamp
    // changed, which keeps the pass cheap for colliders at rest.
    if (!rebuild && e.tf->changeStamp() != e.stamp)
      rebuild = !Near(e.tf->lossyScale(), e.scale) || NearestBody(e) != e.body;
    if (rebuild) changed.push_back(&e);
  }
  for (Entry* e : changed) {
    Detach(*e);
    Attach(*e);
  }
  RebuildPending();

  // Static colliders follow their transforms.
  for (auto& [id, ep] : entries) {
    Entry& e = *ep;
    // Colliders with a body are placed by the body sync instead. A null object means that no shape
    // could be built, so there is nothing to move.
    if (e.body || !e.object || e.tf->changeStamp() == e.stamp) continue;
    e.stamp = e.tf->changeStamp();
    btTransform t = ShapeWorldFromTransform(e);
    e.object->object->setWorldTransform(t);
    UpdateEntryWorld(e, t);
    // Static objects are kept asleep and the world does not refresh all boxes, so the broadphase
    // learns of the move only through this call.
    if (e.object->inWorld) dynamics->updateSingleAabb(e.object->object.get());
  }
}

void PhysicsWorld::Impl::RefreshForQueries() {
  // One refresh serves all queries of a frame, unless colliders or bodies were added or removed
  // since.
  if (refreshedFrame == world.frameCount() && !membershipChanged) return;
  // Bullet grows its trees one insertion at a time; after a scene's colliders came into play a
  // balanced rebuild makes every later ray cheaper.
  if (membershipChanged) broadphase.optimize();
  RefreshColliders();
  refreshedFrame = world.frameCount();
  membershipChanged = false;
}

void PhysicsWorld::Impl::SyncBeforeStep() {
  RefreshColliders();
  const btVector3 gravity = ToBt(settings.gravity);
  for (auto& [id, bp] : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody* body = b.bt();
    bool moved = b.tf->changeStamp() != b.stamp;
    // These changes are baked into the compound or the mass setup, so they need a full rebuild.
    // The centre of mass is compared only if it was set explicitly.
    bool rebuild = rb.isKinematic != b.isKinematic || rb.centerOfMassSet_ != b.comSet ||
                   (b.comSet && !Near(rb.centerOfMass_, b.comLocal, 0));
    if (moved && !Near(AbsScale(b.tf->lossyScale()), b.scale)) rebuild = true;
    if (!rebuild) {
      // A collider on a child object moved by code shifts its shape within the body.
      btTransform toBody = BodyMassFrame(b).inverse();
      // A collider on the body's own transform moves along with it, so only those on other objects
      // are checked.
      for (Entry* e : b.solids)
        if (e->tf != b.tf && e->tf->changeStamp() != e->stamp) {
          // A new stamp alone proves little, since the child may have moved together with its
          // body. Only a changed pose relative to the body costs a rebuild.
          if (!NearPose(toBody * ShapeWorldFromTransform(*e), e->localInBody)) rebuild = true;
          e->stamp = e->tf->changeStamp();
        }
      for (Entry* e : b.triggers)
        if (e->tf->changeStamp() != e->stamp) {
          // Triggers are objects of their own outside the compound, so a new local pose is enough.
          e->localInBody = toBody * ShapeWorldFromTransform(*e);
          e->stamp = e->tf->changeStamp();
        }
    }
    if (rebuild) {
      RebuildBody(b);
      // RebuildBody has already placed the body at its transform; a pending move target is still
      // applied below.
      moved = false;
    }
    if (moved || rb.hasMovePosition_ || rb.hasMoveRotation_) {
      Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : b.tf->position();
      Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : b.tf->rotation();
      // Bullet's body origin is the centre of mass, not the transform's position. With p = (0, 5,
      // 0), no rotation, scale 2 and comLocal (0, 1, 0), the frame sits at (0, 7, 0).
      btTransform frame = MakeBt(p + q * Vector3::Scale(b.scale, b.comLocal), q);
      body->setWorldTransform(frame);
      // A kinematic body sweeps from where it was, so that it pushes; a dynamic one is placed.
      if (!b.isKinematic) body->setInterpolationWorldTransform(frame);
      b.stamp = b.tf->changeStamp();
    }
    b.contactVelocity = rb.velocity_;
    // The pose the step starts from; WriteBackAfterStep puts frozen axes back to it.
    b.prePosition = rb.hasMovePosition_ ? rb.movePosition_ : b.tf->position();
    b.preRotation = rb.hasMoveRotation_ ? rb.moveRotation_ : b.tf->rotation();

    if (!b.isKinematic) {
      if (rb.mass != b.mass) {
        b.mass = rb.mass;
        // The floor keeps a mass of zero from reaching Bullet, which would treat the body as
        // immovable.
        btScalar mass = std::max(rb.mass, 1e-6f);
        btVector3 inertia = btVector3(1, 1, 1) * (0.1f * mass);
        if (b.compound && !b.object.entries.empty()) b.compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
      }
      b.constraints = rb.constraints;
      Factors f = FactorsOf(rb.constraints);
      body->setLinearFactor(f.linear);
      body->setAngularFactor(f.angular);
      body->setGravity(rb.useGravity ? gravity : btVector3(0, 0, 0));
      body->setDamping(DragToDamping(rb.drag), DragToDamping(rb.angularDrag));
      // Velocities go in before the torque impulse, which changes the angular velocity at once and
      // would otherwise be overwritten.
      body->setLinearVelocity(ToBt(rb.velocity_) * f.linear);
      body->setAngularVelocity(ToBt(rb.angularVelocity_) * f.angular);
      if (rb.force_ != Vector3{}) body->applyCentralForce(ToBt(rb.force_));
      if (rb.torque_ != Vector3{}) body->applyTorque(ToBt(rb.torque_));
      if (rb.torqueImpulse_ != Vector3{}) {
        // The impulse is turned into spin through the world-space inertia, which depends on the
        // rotation set above and must be brought up to date first.
        body->updateInertiaTensor();
        body->applyTorqueImpulse(ToBt(rb.torqueImpulse_));
      }
    }
    // Cleared for kinematic bodies too, so that nothing gathered while kinematic acts once the
    // body turns dynamic.
    rb.force_ = rb.torque_ = rb.torqueImpulse_ = Vector3{};

    const btTransform& frame = body->getWorldTransform();
    for (Entry* e : b.triggers) {
      btTransform t = frame * e->localInBody;
      e->object->object->setWorldTransform(t);
      UpdateEntryWorld(*e, t);
    }
  }
}

void PhysicsWorld::Impl::WriteBackAfterStep() {
  for (auto& [id, bp] : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody* body = b.bt();
    // A kinematic body belongs to its transform, so its pose is written back only when a move
    // target was given.
    bool write = !b.isKinematic || rb.hasMovePosition_ || rb.hasMoveRotation_;
    if (write) {
      btTransform frame = body->getWorldTransform();
      Quaternion q = FromBt(frame.getRotation()).normalized();
      // Takes off the offset that SyncBeforeStep added, going from the centre of mass back to the
      // transform's position.
      Vector3 p = FromBt(frame.getOrigin()) - q * Vector3::Scale(b.scale, b.comLocal);
      if (!b.isKinematic) {
        // Frozen axes do not drift, whatever the solver's corrections.
        bool pinned = false;
        if (HasFlag(b.constraints, RigidbodyConstraints::FreezePositionX)) p.x = b.prePosition.x, pinned = true;
        if (HasFlag(b.constraints, RigidbodyConstraints::FreezePositionY)) p.y = b.prePosition.y, pinned = true;
        if (HasFlag(b.constraints, RigidbodyConstraints::FreezePositionZ)) p.z = b.prePosition.z, pinned = true;
        if (HasFlag(b.constraints, RigidbodyConstraints::FreezeRotation)) q = b.preRotation, pinned = true;
        if (pinned) {
          // The corrected pose goes back into Bullet as well, or the next step would start from
          // the drifted one.
          frame = MakeBt(p + q * Vector3::Scale(b.scale, b.comLocal), q);
          body->setWorldTransform(frame);
          body->setInterpolationWorldTransform(frame);
        }
        Factors f = FactorsOf(b.constraints);
        rb.velocity_ = FromBt(body->getLinearVelocity() * f.linear);
        rb.angularVelocity_ = FromBt(body->getAngularVelocity() * f.angular);
      }
      b.tf->SetPositionAndRotation(p, q);
    }
    // Bullet works out a kinematic body's velocity from the distance it swept in the step.
    if (b.isKinematic) rb.velocity_ = b.contactVelocity = FromBt(body->getLinearVelocity());
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // Taken after the transform was written, so that the next sync does not mistake this write for
    // a move by code.
    b.stamp = b.tf->changeStamp();

    const btTransform& frame = body->getWorldTransform();
    for (Entry* e : b.solids) {
      e->stamp = e->tf->changeStamp();
      UpdateEntryWorld(*e, frame * e->localInBody);
    }
    for (Entry* e : b.triggers) {
      e->stamp = e->tf->changeStamp();
      btTransform t = frame * e->localInBody;
      e->object->object->setWorldTransform(t);
      UpdateEntryWorld(*e, t);
    }
  }
}

}  // namespace tiptoe
