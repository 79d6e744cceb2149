/*
 * Builds a flat ring mesh from two radii and a segment count and gives it to the object's
 * MeshFilter, adding one if there is none. The fields are read only in Awake, so changing them
 * later leaves the ring as it is.
 */
#include "game/player/disguise_mark.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DisguiseMark) {
  t.Field("innerRadius", &DisguiseMark::innerRadius).Min(0);
  t.Field("outerRadius", &DisguiseMark::outerRadius).Min(0);
  t.Field("segments", &DisguiseMark::segments).Range(3, 256);
}

void DisguiseMark::Awake() {
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  // Clamped again here because values set from code don't pass through the field's range.
  const int n = std::clamp(segments, 3, 256);
  // Sorting the radii keeps the ring facing up when they are given the wrong way round, since a
  // swap would reverse the winding.
  const float inner = std::min(innerRadius, outerRadius), outer = std::max(innerRadius, outerRadius);
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<int32_t> triangles;
  for (int i = 0; i < n; ++i) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    const float c = std::cos(angle), s = std::sin(angle);
    vertices.push_back({inner * c, 0, inner * s});
    vertices.push_back({outer * c, 0, outer * s});
    normals.push_back(Vector3{0, 1, 0});
    normals.push_back(Vector3{0, 1, 0});
    // Each step adds an inner vertex at 2i and an outer one at 2i + 1. The modulo closes the ring:
    // with 40 segments, step 39 joins vertex 78 to vertex 0.
    const int a = 2 * i, b = 2 * ((i + 1) % n);
    // Clockwise seen from above, so the ring faces up.
    triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  filter->set_mesh(std::move(mesh));
}

}  // namespace tiptoe
