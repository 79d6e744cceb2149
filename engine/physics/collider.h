#pragma once
// Colliders give game objects a shape for contacts and raycasts. A collider belongs to the nearest
// rigid body on its own object or above it; a collider with none is static. A trigger collider is a
// volume that reports enter, stay and exit instead of pushing (see physics_world.h for the contact
// rules). A collider takes part while it is enabled and its object is active in the hierarchy;
// changes to its fields are picked up at the next physics step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physic_material.h"

namespace tiptoe {

class Rigidbody;
class MeshCollider;

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// What a collider is, in its object's local space (before the object's scale).
struct ColliderGeometry {
  ColliderShape shape = ColliderShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule, end to end
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const MeshCollider* mesh = nullptr;
  bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
  TIPTOE_COMPONENT(Collider, Component)

 public:
  bool isTrigger = false;
  PhysicMaterial material;

  // The rigid body this collider moves with, or none for a static collider (or one not taking part).
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the collider's shape as the physics world last placed it (empty and
  // at the object's position while the collider does not take part).
  Bounds bounds() const;

  virtual ColliderGeometry geometry() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

// One point of a solid contact.
struct ContactPoint {
  Vector3 point;
  // Points from the other collider towards the one receiving the callback.
  Vector3 normal;
  // Negative while the shapes overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// The argument of OnCollisionEnter and OnCollisionExit; valid during the callback only.
class Collision {
 public:
  // The other side's collider.
  Collider* collider = nullptr;
  // The other side's rigid body (none for a static collider).
  Rigidbody* rigidbody = nullptr;
  // The other rigid body's object, or the other collider's object when it has no rigid body.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The contact points (empty for an exit).
  std::vector<ContactPoint> contacts;
  // The other side's linear velocity minus this side's.
  Vector3 relativeVelocity;
};

// The object carries a trigger collider a body can enter (a plate, a trap volume).
bool HasTriggerVolume(const GameObject& go);

}  // namespace tiptoe
