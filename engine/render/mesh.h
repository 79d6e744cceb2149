#pragma once
// Geometry to draw: vertices, optional normals, texture coordinates and colours, and a triangle
// index list (three indices per triangle, clockwise seen from the front). Meshes built at run time
// (the guards' vision fans are rebuilt every frame) keep their storage between rebuilds: setting a
// list of the same or a smaller size does not allocate, and the renderer re-uploads the vertices
// into the GPU buffers it already has.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

namespace gl {
class MeshUploads;
}

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

// The box around a mesh's vertices, in the mesh's own space (the physics has its own world-space
// box, Bounds, with half extents).
struct MeshBounds {
  Vector3 center;
  Vector3 size;
  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
};

class Mesh : public Object {
 public:
  static constexpr const char* kAssetType = "Mesh";
  // Bounds on what a mesh may hold, so that a script error cannot exhaust memory.
  static constexpr size_t kMaxVertices = 1u << 20;
  static constexpr size_t kMaxIndices = 3u << 20;

  Mesh() = default;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting the vertices drops normals, uvs and colours whose count no longer matches. False (mesh
  // unchanged) when the list exceeds kMaxVertices.
  bool SetVertices(const std::vector<Vector3>& vertices);
  bool SetVertices(const Vector3* vertices, size_t count);
  bool SetNormals(const std::vector<Vector3>& normals);
  bool SetUVs(const std::vector<Vector2>& uv);
  bool SetColors(const std::vector<Color>& colors);
  // False (mesh unchanged) when the count is not a multiple of 3, exceeds kMaxIndices, or an index
  // names no vertex.
  bool SetTriangles(const std::vector<int32_t>& triangles);
  bool SetTriangles(const int32_t* triangles, size_t count);
  void Clear();

  // Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  MeshBounds bounds() const;

  // Grows with every change; the renderer re-uploads when it differs from what it uploaded.
  uint64_t version() const { return version_; }

  std::shared_ptr<Mesh> Clone() const;

  // The built-in meshes, sized like the usual engine primitives: a unit cube, a sphere of diameter 1,
  // a cylinder and a capsule of height 2 and diameter 1 (along y), a 10 x 10 plane facing up, and a
  // unit quad facing -z.
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
  // "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", or none with the reason in `error`.
  static std::shared_ptr<Mesh> CreatePrimitive(std::string_view name, std::string* error);

 private:
  friend class gl::MeshUploads;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int32_t> triangles_;
  uint64_t version_ = 1;
  mutable std::shared_ptr<void> gpu_;
};

// The loader the asset registry uses for "Mesh": the primitive of that name.
std::shared_ptr<Object> LoadMeshAsset(std::string_view name, std::string* error);

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::PrimitiveType, {tiptoe::PrimitiveType::Cube, "Cube"},
                  {tiptoe::PrimitiveType::Sphere, "Sphere"}, {tiptoe::PrimitiveType::Cylinder, "Cylinder"},
                  {tiptoe::PrimitiveType::Capsule, "Capsule"}, {tiptoe::PrimitiveType::Plane, "Plane"},
                  {tiptoe::PrimitiveType::Quad, "Quad"});
