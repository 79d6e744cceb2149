/*
 * Checks mesh data on the CPU side, without drawing anything. Built-in primitives are measured and
 * each of their triangles is tested for its facing; meshes built at run time are checked for index
 * validation, stable storage and a growing version. The last test covers how a MeshFilter hands
 * out a shared mesh, a private copy or a mesh it was given.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

// `size` is the full extent of the bounds, centred on the origin. `closed` marks the solids, where
// outwards can also be tested as away from the centre; the flat plane and quad have no inside.
TEST(PrimitiveMeshes, SizesMatchTheUsualPrimitivesAndEveryFaceLooksOutwards) {
  struct Case {
    const char* name;
    Vector3 size;
    bool closed;
  } cases[] = {
      {"Cube", {1, 1, 1}, true},    {"Sphere", {1, 1, 1}, true},   {"Cylinder", {1, 2, 1}, true},
      {"Capsule", {1, 2, 1}, true}, {"Plane", {10, 0, 10}, false}, {"Quad", {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto mesh = Mesh::CreatePrimitive(c.name, &error);
    ASSERT_TRUE(mesh) << error;
    MeshBounds b = mesh->bounds();
    EXPECT_NEAR(b.size.x, c.size.x, 1e-3) << c.name;
    EXPECT_NEAR(b.size.y, c.size.y, 1e-3) << c.name;
    EXPECT_NEAR(b.size.z, c.size.z, 1e-3) << c.name;
    EXPECT_NEAR(b.center.magnitude(), 0, 1e-4) << c.name;
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->triangles().size() % 3, 0u);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 a = v[t[i]], p = v[t[i + 1]], q = v[t[i + 2]];
      // The cross product of two edges gives the facing from the index order alone, so it can be
      // held against the stored normals.
      Vector3 face = Vector3::Cross(p - a, q - a);
      if (face.sqrMagnitude() < 1e-12f) continue;  // a sliver at a pole
      // Clockwise seen from the front: the face normal agrees with the vertex normals.
      Vector3 n = mesh->normals()[t[i]] + mesh->normals()[t[i + 1]] + mesh->normals()[t[i + 2]];
      EXPECT_GT(Vector3::Dot(face, n), 0) << c.name << " triangle " << i / 3;
      // These solids are convex around the origin, so a triangle's centroid, taken as a vector,
      // points outwards. This catches a shape whose winding and normals are both turned inwards,
      // which the check above would pass.
      if (c.closed) {
        EXPECT_GT(Vector3::Dot(face, (a + p + q) / 3.0f), 0) << c.name << " triangle " << i / 3;
      }
    }
  }
  EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Plane)->normals()[0], Vector3::up());
  EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Quad)->normals()[0], Vector3::back());
  std::string error;
  EXPECT_EQ(Mesh::CreatePrimitive("Teapot", &error), nullptr);
  EXPECT_NE(error.find("Teapot"), std::string::npos);
}

TEST(RunTimeMeshes, AVisionFanRebuiltEveryFrameKeepsItsStorage) {
  Mesh mesh;
  std::vector<Vector3> fan(99);
  // 99 points make 97 triangles around point 0, and 3 * 97 = 291 indices.
  std::vector<int32_t> triangles(3 * 99 - 6);
  for (size_t k = 0; k + 2 < fan.size(); ++k) {
    triangles[3 * k] = 0;
    triangles[3 * k + 1] = static_cast<int32_t>(k + 1);
    triangles[3 * k + 2] = static_cast<int32_t>(k + 2);
  }
  // Point 0 is the tip and the other 98 lie on an arc of radius 7.5, a hundredth of the angle
  // apart. At 120 degrees the yaw runs from -60 in steps of 1.2 up to 56.4.
  auto build = [&](float angle) {
    fan[0] = {};
    for (size_t i = 1; i < fan.size(); ++i) {
      float yaw = (angle / 100.0f * static_cast<float>(i - 1) - angle / 2) * Mathf::Deg2Rad;
      fan[i] = {std::sin(yaw) * 7.5f, 0, std::cos(yaw) * 7.5f};
    }
    ASSERT_TRUE(mesh.SetVertices(fan));
    ASSERT_TRUE(mesh.SetTriangles(triangles));
  };
  build(120);
  // The raw addresses show whether later builds reallocate: point and index counts stay the same,
  // so the storage should too.
  const Vector3* vertexStorage = mesh.vertices().data();
  const int32_t* indexStorage = mesh.triangles().data();
  uint64_t version = mesh.version();
  for (int frame = 0; frame < 10; ++frame) build(120 - static_cast<float>(frame));
  EXPECT_EQ(mesh.vertices().data(), vertexStorage);
  EXPECT_EQ(mesh.triangles().data(), indexStorage);
  EXPECT_GT(mesh.version(), version);
  EXPECT_EQ(mesh.triangles().size(), 291u);
  // The fan faces up (seen from the game's camera above).
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.normals()[0].y, 0.99f);
}

TEST(RunTimeMeshes, BadTrianglesAreRefusedAndShrinkingDropsStaleOnes) {
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));     // not whole triangles
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));  // no vertex 3
  EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
  // Normals must match the vertices in number: two for three vertices are refused.
  EXPECT_FALSE(mesh.SetNormals(std::vector<Vector3>(2)));
  // Dropping to two vertices leaves index 2 pointing at nothing, so the old triangles go as well.
  ASSERT_TRUE(mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}}));
  EXPECT_TRUE(mesh.triangles().empty());
}

using MeshFilterTest = testing::SceneFixture;

TEST_F(MeshFilterTest, MeshCopiesASharedMeshOnceAndSetMeshIsUsedAsGiven) {
  auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
  auto* a = Make("A")->AddComponent<MeshFilter>();
  auto* b = Make("B")->AddComponent<MeshFilter>();
  a->set_sharedMesh(cube);
  b->set_sharedMesh(cube);
  auto own = a->mesh();
  EXPECT_NE(own, cube);
  EXPECT_EQ(a->mesh(), own);
  EXPECT_EQ(own->vertices(), cube->vertices());
  // Emptying the copy must leave the cube, which the other filter still uses, untouched.
  own->Clear();
  EXPECT_FALSE(cube->vertices().empty());
  EXPECT_EQ(b->sharedMesh(), cube);

  auto fan = std::make_shared<Mesh>();
  b->set_mesh(fan);
  // A mesh passed to set_mesh already counts as the filter's own, so mesh() returns it without
  // cloning.
  EXPECT_EQ(b->mesh(), fan);
}

}  // namespace
}  // namespace tiptoe
