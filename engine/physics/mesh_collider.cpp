/*
 * Describes a triangle mesh to the physics code and checks its data. geometry() hands out a
 * pointer to this collider rather than a copy of the mesh, along with values that change when the
 * mesh does, while Validate() reports the first problem it finds.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <string>

#include "engine/core/codecs.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(MeshCollider) {
  t.Field("vertices", &MeshCollider::vertices);
  t.Field("triangles", &MeshCollider::triangles);
  t.Field("convex", &MeshCollider::convex);
}

ColliderGeometry MeshCollider::geometry() const {
  ColliderGeometry g;
  g.shape = ColliderShape::Mesh;
  g.mesh = this;
  // Changing the mesh's version or flavour must change the geometry so that the shape is rebuilt.
  g.direction = convex ? 1 : 0;
  // For a mesh, radius and height are not dimensions but make the geometry compare unequal after a
  // change. With 8 vertices and 36 indices height is 44, and one more vertex makes it 45; moving a
  // vertex in place leaves it at 44, so that case needs MarkMeshChanged().
  g.radius = static_cast<float>(meshVersion_);
  g.height = static_cast<float>(vertices.size() + triangles.size());
  return g;
}

std::string MeshCollider::Validate() const {
  constexpr size_t kMaxTriangles = 1u << 20;
  if (triangles.size() % 3 != 0)
    return "triangle list length " + std::to_string(triangles.size()) + " is not a multiple of 3";
  if (triangles.size() / 3 > kMaxTriangles) return "more than " + std::to_string(kMaxTriangles) + " triangles";
  if (vertices.size() > 3 * kMaxTriangles) return "too many vertices";
  for (const Vector3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
      return "triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) + " is out of range";
  // A hull is built from vertices alone, so a convex mesh may have no triangles. An empty triangle
  // list also passes the multiple-of-3 test above, which is why it is caught here.
  if (convex ? vertices.empty() : triangles.empty()) return "the mesh is empty";
  return {};
}

}  // namespace tiptoe
