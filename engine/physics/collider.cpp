/*
 * Connects a collider's enabled life to its world's PhysicsWorld and answers body and bounds
 * questions from what that system holds. Only OnEnable uses GetSystem; the other paths use
 * FindSystem and accept null.
 */
#include "engine/physics/collider.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace tiptoe {

TIPTOE_DEFINE_ABSTRACT_COMPONENT(Collider) {
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("material", &Collider::material);
}

void Collider::OnEnable() {
  if (World* w = world()) w->GetSystem<PhysicsWorld>().RegisterCollider(this);
}

void Collider::OnDisable() {
  if (World* w = world())
    if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->UnregisterCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  World* w = world();
  auto* physics = w ? w->FindSystem<PhysicsWorld>() : nullptr;
  return physics ? physics->AttachedRigidbody(this) : nullptr;
}

Bounds Collider::bounds() const {
  World* w = world();
  auto* physics = w ? w->FindSystem<PhysicsWorld>() : nullptr;
  Bounds b;
  // Without a box from the physics world the extents keep their defaults, and only the centre is
  // set, from the transform.
  if (!physics || !physics->ColliderBounds(this, b)) b.center = transform()->position();
  return b;
}

bool HasTriggerVolume(const GameObject& go) {
  for (Collider* collider : go.GetComponents<Collider>())
    if (collider->isTrigger) return true;
  return false;
}

}  // namespace tiptoe
