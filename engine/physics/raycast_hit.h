#pragma once
// What a raycast reports, and whether queries see trigger volumes.
#include "engine/core/math.h"

namespace tiptoe {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
  // The project's setting ("queriesHitTriggers" in the physics settings; on by default).
  UseGlobal = 0,
  Ignore = 1,
  Collide = 2,
};

struct RaycastHit {
  Collider* collider = nullptr;
  // The hit collider's rigid body, or none for a static collider.
  Rigidbody* rigidbody = nullptr;
  // The rigid body's transform, or the collider's when it has none.
  Transform* transform = nullptr;
  Vector3 point;
  // The surface normal at the point, pointing out of the collider.
  Vector3 normal;
  // From the ray's origin to the point.
  float distance = 0;
};

}  // namespace tiptoe
