#pragma once
// Box, sphere and capsule colliders. Sizes are in the object's local space: the object's scale
// stretches a box along its axes; a sphere takes the largest scale of the three axes; a capsule takes
// its axis' scale for the height and the larger of the other two for the radius.
#include "engine/physics/collider.h"

namespace tiptoe {

class BoxCollider : public Collider {
  TIPTOE_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  ColliderGeometry geometry() const override;
};

class SphereCollider : public Collider {
  TIPTOE_COMPONENT(SphereCollider, Collider)

 public:
  Vector3 center;
  float radius = 0.5f;
  ColliderGeometry geometry() const override;
};

class CapsuleCollider : public Collider {
  TIPTOE_COMPONENT(CapsuleCollider, Collider)

 public:
  Vector3 center;
  float radius = 0.5f;
  // End to end, caps included; never less than twice the radius in effect.
  float height = 2.0f;
  // The capsule's axis: 0 x, 1 y, 2 z.
  int direction = 1;
  ColliderGeometry geometry() const override;
};

}  // namespace tiptoe
