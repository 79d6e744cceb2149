/*
 * Holds a mesh's vertex, normal, texture coordinate, colour and index arrays and builds the
 * primitive shapes. The setters check their input before touching anything, so a refused call
 * leaves both data and version_ as they were, while an accepted one raises version_. Vertices have
 * to be set first, because the other lists are checked against the vertex count. Primitives are
 * gathered in a Builder, whose faces, lathed rings and caps append to shared arrays, and Finish
 * passes those through the same setters.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace tiptoe {

bool Mesh::SetVertices(const std::vector<Vector3>& vertices) { return SetVertices(vertices.data(), vertices.size()); }

// A null pointer is accepted with a count of 0, which is what data() of an empty vector may give.
bool Mesh::SetVertices(const Vector3* vertices, size_t count) {
  if (count > kMaxVertices || (count > 0 && !vertices)) return false;
  // assign() keeps the capacity: a rebuilt mesh of the same size does not allocate.
  vertices_.assign(vertices, vertices + count);
  // Lists that still match in length stay, even though the positions moved: after reshaping a mesh
  // with the same vertex count, call RecalculateNormals or SetNormals to refresh the shading.
  if (normals_.size() != count) normals_.clear();
  if (uv_.size() != count) uv_.clear();
  if (colors_.size() != count) colors_.clear();
  // Triangles naming vertices that are gone would read past the end when drawn.
  for (int32_t index : triangles_)
    if (index < 0 || static_cast<size_t>(index) >= count) {
      // One bad index drops the whole list, so a caller that shrinks the mesh has to set its
      // triangles again.
      triangles_.clear();
      break;
    }
  ++version_;
  return true;
}

// An empty list is accepted at any vertex count and removes the normals; SetUVs and SetColors
// follow the same rule.
bool Mesh::SetNormals(const std::vector<Vector3>& normals) {
  if (normals.size() != vertices_.size() && !normals.empty()) return false;
  normals_.assign(normals.begin(), normals.end());
  ++version_;
  return true;
}

bool Mesh::SetUVs(const std::vector<Vector2>& uv) {
  if (uv.size() != vertices_.size() && !uv.empty()) return false;
  uv_.assign(uv.begin(), uv.end());
  ++version_;
  return true;
}

bool Mesh::SetColors(const std::vector<Color>& colors) {
  if (colors.size() != vertices_.size() && !colors.empty()) return false;
  colors_.assign(colors.begin(), colors.end());
  ++version_;
  return true;
}

bool Mesh::SetTriangles(const std::vector<int32_t>& triangles) {
  return SetTriangles(triangles.data(), triangles.size());
}

bool Mesh::SetTriangles(const int32_t* triangles, size_t count) {
  if (count % 3 != 0 || count > kMaxIndices || (count > 0 && !triangles)) return false;
  // Every index is checked before the assignment, so a bad one late in the list cannot leave half
  // of it applied. With 3 vertices, {0, 1, 3} is refused.
  for (size_t i = 0; i < count; ++i)
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices_.size()) return false;
  triangles_.assign(triangles, triangles + count);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  ++version_;
}

// The cross product's length is twice the triangle's area, so adding it unnormalized lets large
// triangles weigh more at a shared vertex. Indexing needs no check here because the setters keep
// triangles_ within vertices_.
void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3::zero());
  // Written as t + 2 < size because size - 2 would wrap around on an empty list.
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const Vector3& a = vertices_[static_cast<size_t>(triangles_[t])];
    const Vector3& b = vertices_[static_cast<size_t>(triangles_[t + 1])];
    const Vector3& c = vertices_[static_cast<size_t>(triangles_[t + 2])];
    // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out of the front.
    Vector3 n = Vector3::Cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals_[static_cast<size_t>(triangles_[t + k])] += n;
  }
  for (auto& n : normals_) n = n.normalized();
  ++version_;
}

MeshBounds Mesh::bounds() const {
  if (vertices_.empty()) return {};
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const auto& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

// The copy keeps its own default version_ and an empty gpu_, so it shares no GPU state with the
// source.
std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>();
  copy->set_name(name());
  copy->vertices_ = vertices_;
  copy->normals_ = normals_;
  copy->uv_ = uv_;
  copy->colors_ = colors_;
  copy->triangles_ = triangles_;
  return copy;
}

namespace {

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int32_t> t;

  int32_t Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<int32_t>(v.size() - 1);
  }
  // Corners clockwise as seen from the front.
  void Quad(int32_t tl, int32_t tr, int32_t br, int32_t bl) { t.insert(t.end(), {tl, tr, br, tl, br, bl}); }

  // A flat square face of half-size h around `center`, facing `normal`, with `up` on the face.
  void Face(Vector3 center, Vector3 normal, Vector3 up, float h) {
    // For a face with normal -z and up +y this gives +x, the viewer's right in a left-handed
    // space. Each face adds four vertices of its own, so cube edges stay hard.
    Vector3 right = Vector3::Cross(up, -normal);
    int32_t tl = Add(center - right * h + up * h, normal, {0, 1});
    int32_t tr = Add(center + right * h + up * h, normal, {1, 1});
    int32_t br = Add(center + right * h - up * h, normal, {1, 0});
    int32_t bl = Add(center - right * h - up * h, normal, {0, 0});
    Quad(tl, tr, br, bl);
  }

  // Rows of rings from top to bottom: each ring at height y with radius r and outward normal
  // direction tilted by `ny` (the sphere-like parts), closed by grid quads.
  struct Ring {
    float y, radius, normalY, v;
  };
  // Rings must run from top to bottom, or the quads wind the wrong way. Each ring repeats its
  // first position as a last vertex with u = 1, so the texture does not run backwards across the
  // seam.
  void Lathe(const std::vector<Ring>& rings, int segments) {
    const int32_t first = static_cast<int32_t>(v.size());
    for (const Ring& ring : rings) {
      // Rounding can push normalY slightly past 1; the clamp keeps sqrt from returning NaN.
      float horizontal = std::sqrt(std::max(0.0f, 1.0f - ring.normalY * ring.normalY));
      for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        float s = std::sin(phi), c = std::cos(phi);
        Add({s * ring.radius, ring.y, c * ring.radius},
            Vector3{s * horizontal, ring.normalY, c * horizontal}.normalized(),
            {static_cast<float>(j) / static_cast<float>(segments), ring.v});
      }
    }
    // With 24 segments a ring has 25 vertices, so with first = 0 the quads of i = 1 join vertices
    // from 25 on to those from 50 on.
    const int32_t stride = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (int j = 0; j < segments; ++j) {
        int32_t upper = first + static_cast<int32_t>(i) * stride, lower = upper + stride;
        // Growing longitude runs to the viewer's left seen from outside.
        Quad(upper + j + 1, upper + j, lower + j, lower + j + 1);
      }
  }

  // The rim gets vertices separate from the side's, since its normals point along y. The bottom
  // swaps two indices to stay clockwise seen from below.
  void Cap(float y, float radius, bool top, int segments) {
    Vector3 normal = top ? Vector3::up() : Vector3::down();
    int32_t center = Add({0, y, 0}, normal, {0.5f, 0.5f});
    int32_t ring = static_cast<int32_t>(v.size());
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      float s = std::sin(phi), c = std::cos(phi);
      Add({s * radius, y, c * radius}, normal, {0.5f + s * 0.5f, 0.5f + c * 0.5f});
    }
    for (int j = 0; j < segments; ++j) {
      if (top)
        t.insert(t.end(), {center, ring + j, ring + j + 1});
      else
        t.insert(t.end(), {center, ring + j + 1, ring + j});
    }
  }

  std::shared_ptr<Mesh> Finish(std::string_view name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->set_name(std::string(name));
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(uv);
    mesh->SetTriangles(t);
    return mesh;
  }
};

// Gives steps + 1 rings, from pole to equator for the top and equator to pole for the bottom. With
// 6 steps they lie 15 degrees apart. The texture v is left at 0 for the caller to fill in.
std::vector<Builder::Ring> HemisphereRings(float centerY, float radius, bool top, int steps) {
  std::vector<Builder::Ring> rings;
  for (int i = 0; i <= steps; ++i) {
    float lat = (top ? 90.0f - 90.0f * static_cast<float>(i) / static_cast<float>(steps)
                     : -90.0f * static_cast<float>(i) / static_cast<float>(steps)) *
                Mathf::Deg2Rad;
    rings.push_back({centerY + std::sin(lat) * radius, std::cos(lat) * radius, std::sin(lat), 0});
  }
  return rings;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  Builder b;
  constexpr int kSegments = 24;
  switch (type) {
    case PrimitiveType::Cube:
      b.Face({0, 0, 0.5f}, Vector3::forward(), Vector3::up(), 0.5f);
      b.Face({0, 0, -0.5f}, Vector3::back(), Vector3::up(), 0.5f);
      b.Face({0.5f, 0, 0}, Vector3::right(), Vector3::up(), 0.5f);
      b.Face({-0.5f, 0, 0}, Vector3::left(), Vector3::up(), 0.5f);
      b.Face({0, 0.5f, 0}, Vector3::up(), Vector3::forward(), 0.5f);
      b.Face({0, -0.5f, 0}, Vector3::down(), Vector3::forward(), 0.5f);
      return b.Finish("Cube");
    case PrimitiveType::Sphere: {
      auto rings = HemisphereRings(0, 0.5f, true, kSegments / 4);
      auto lower = HemisphereRings(0, 0.5f, false, kSegments / 4);
      // Both halves contain the equator, so the second one is skipped: 7 + 6 = 13 rings, with the
      // equator at index 6 and v = 0.5.
      rings.insert(rings.end(), lower.begin() + 1, lower.end());
      for (size_t i = 0; i < rings.size(); ++i)
        rings[i].v = 1.0f - static_cast<float>(i) / static_cast<float>(rings.size() - 1);
      b.Lathe(rings, kSegments);
      return b.Finish("Sphere");
    }
    case PrimitiveType::Cylinder:
      b.Lathe({{1, 0.5f, 0, 1}, {-1, 0.5f, 0, 0}}, kSegments);
      b.Cap(1, 0.5f, true, kSegments);
      b.Cap(-1, 0.5f, false, kSegments);
      return b.Finish("Cylinder");
    case PrimitiveType::Capsule: {
      auto rings = HemisphereRings(0.5f, 0.5f, true, kSegments / 4);
      auto lower = HemisphereRings(-0.5f, 0.5f, false, kSegments / 4);
      // Here both equators stay, at y = 0.5 and y = -0.5; the quads between them form the straight
      // side.
      rings.insert(rings.end(), lower.begin(), lower.end());
      for (auto& r : rings) r.v = (r.y + 1.0f) * 0.5f;
      b.Lathe(rings, kSegments);
      return b.Finish("Capsule");
    }
    case PrimitiveType::Plane:
      b.Face({0, 0, 0}, Vector3::up(), Vector3::forward(), 5.0f);
      return b.Finish("Plane");
    case PrimitiveType::Quad:
      b.Face({0, 0, 0}, Vector3::back(), Vector3::up(), 0.5f);
      return b.Finish("Quad");
  }
  return nullptr;
}

// The text in `error` lists the names by hand, so a new primitive must be added there as well as
// to the enum's name table.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(std::string_view name, std::string* error) {
  auto type = EnumFromString<PrimitiveType>(name);
  if (!type) {
    if (error)
      *error =
          "unknown mesh \"" + std::string(name) + "\" (built-in meshes: Cube, Sphere, Cylinder, Capsule, Plane, Quad)";
    return nullptr;
  }
  return CreatePrimitive(*type);
}

std::shared_ptr<Object> LoadMeshAsset(std::string_view name, std::string* error) {
  return Mesh::CreatePrimitive(name, error);
}

}  // namespace tiptoe
