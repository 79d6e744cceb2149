/*
 * Describes the fields of the box, sphere and capsule colliders to the type system and turns their
 * current values into a ColliderGeometry. Each geometry() fills in the shape tag, the centre and
 * only the measures that shape uses, afresh on every call.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(BoxCollider) {
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

TIPTOE_DEFINE_COMPONENT(SphereCollider) {
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius).Min(0);
}

TIPTOE_DEFINE_COMPONENT(CapsuleCollider) {
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius).Min(0);
  t.Field("height", &CapsuleCollider::height).Min(0);
  t.Field("direction", &CapsuleCollider::direction).Range(0, 2);
}

ColliderGeometry BoxCollider::geometry() const {
  ColliderGeometry g;
  g.shape = ColliderShape::Box;
  g.center = center;
  // A negative size gives the same box as its positive: (-2, 1, 1) becomes (2, 1, 1).
  g.size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  return g;
}

ColliderGeometry SphereCollider::geometry() const {
  ColliderGeometry g;
  g.shape = ColliderShape::Sphere;
  g.center = center;
  g.radius = std::fabs(radius);
  return g;
}

ColliderGeometry CapsuleCollider::geometry() const {
  ColliderGeometry g;
  g.shape = ColliderShape::Capsule;
  g.center = center;
  g.radius = std::fabs(radius);
  g.height = std::fabs(height);
  // Code can assign the field directly, so an axis out of range is pulled in: 5 becomes 2.
  g.direction = std::clamp(direction, 0, 2);
  return g;
}

}  // namespace tiptoe
