// The merging of standing geometry: what merges when, that a move is never drawn from a stale
// merge, and the occlusion baked where standing geometry meets the ground.
#include "engine/render/gl/static_batches.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tiptoe::gl {
namespace {

struct Surface {
  std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
  Vector3 position;
  Vector3 scale = Vector3::one();
};

class StaticBatchesTest : public ::testing::Test {
 protected:
  // One frame: every surface offered with `material`.
  void Frame() {
    candidates_.clear();
    for (const Surface& s : surfaces_)
      candidates_.push_back({material_.get(), &s.mesh, Matrix4x4::TRS(s.position, Quaternion::identity(), s.scale)});
    batches_.Update(candidates_, merged_, drawn_);
  }
  bool AllMerged() const {
    return std::all_of(merged_.begin(), merged_.end(), [](bool m) { return m; });
  }
  bool NoneMerged() const {
    return std::none_of(merged_.begin(), merged_.end(), [](bool m) { return m; });
  }
  MeshBounds MergedBounds() const { return drawn_.at(0).second->bounds(); }

  std::shared_ptr<Material> material_ = std::make_shared<Material>("Standard");
  std::vector<Surface> surfaces_;
  std::vector<StaticCandidate> candidates_;
  std::vector<bool> merged_;
  std::vector<std::pair<const Material*, const Mesh*>> drawn_;
  StaticBatches batches_;
};

TEST_F(StaticBatchesTest, SurfacesMergeOnceStillAndAMoveIsDrawnWhereItWent) {
  surfaces_ = {{.position = {-3, 0.5f, 0}}, {.position = {0, 0.5f, 0}}, {.position = {3, 0.5f, 0}}};
  Frame();
  EXPECT_TRUE(NoneMerged()) << "a first sight proves nothing stands still";
  EXPECT_TRUE(drawn_.empty());
  Frame();
  ASSERT_TRUE(AllMerged());
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].first, material_.get());
  EXPECT_EQ(drawn_[0].second->vertexCount(), 3 * surfaces_[0].mesh->vertexCount());
  EXPECT_NEAR(MergedBounds().min().x, -3.5f, 1e-5f);
  EXPECT_NEAR(MergedBounds().max().x, 3.5f, 1e-5f);

  // A pushed crate: its material's surfaces are drawn one by one while it moves...
  surfaces_[2].position = {5, 0.5f, 0};
  Frame();
  EXPECT_TRUE(NoneMerged());
  EXPECT_TRUE(drawn_.empty());
  // ...and merged again, at its new place, once it rests.
  Frame();
  ASSERT_TRUE(AllMerged());
  EXPECT_NEAR(MergedBounds().max().x, 5.5f, 1e-5f);

  // A mesh edited in place (its version grows) counts as a move too; so does a surface that goes.
  surfaces_[0].mesh = surfaces_[0].mesh->Clone();
  Frame();
  Frame();
  EXPECT_TRUE(AllMerged());
  std::vector<Vector3> grown = surfaces_[0].mesh->vertices();
  for (Vector3& v : grown) v = v * 2;
  surfaces_[0].mesh->SetVertices(grown);
  Frame();
  EXPECT_TRUE(NoneMerged());
  surfaces_.pop_back();
  Frame();
  EXPECT_TRUE(NoneMerged());
  Frame();
  ASSERT_TRUE(AllMerged());
  EXPECT_NEAR(MergedBounds().min().x, -4.0f, 1e-5f);
  EXPECT_NEAR(MergedBounds().max().x, 0.5f, 1e-5f);
}

TEST_F(StaticBatchesTest, AMirroredPlacementKeepsItsFacesTurnedOutwards) {
  surfaces_ = {{.position = {0, 0.5f, 0}}, {.position = {4, 0.5f, 0}, .scale = {-1, 1, 1}}};
  Frame();
  Frame();
  ASSERT_EQ(drawn_.size(), 1u);
  const Mesh& merged = *drawn_[0].second;
  const std::vector<int32_t>& source = surfaces_[0].mesh->triangles();
  const auto n = static_cast<int32_t>(surfaces_[0].mesh->vertexCount());
  ASSERT_EQ(merged.triangles().size(), 2 * source.size());
  // The plain copy keeps the winding, the mirrored one turns every triangle over.
  for (size_t i = 0; i < source.size(); i += 3) {
    EXPECT_EQ(merged.triangles()[i + 1], source[i + 1]);
    EXPECT_EQ(merged.triangles()[source.size() + i + 1], n + source[i + 2]);
    EXPECT_EQ(merged.triangles()[source.size() + i + 2], n + source[i + 1]);
  }
}

TEST_F(StaticBatchesTest, WallsStandingOnTheGroundGetDarkFeetAndASkirtOnTheGround) {
  surfaces_ = {{.position = {0, -0.1f, 0}, .scale = {10, 0.2f, 10}},    // the ground, top at 0
               {.position = {0, 0.6f, 2}, .scale = {4, 1.2f, 0.3f}},    // a wall on it
               {.position = {-3, 0.01f, -3}, .scale = {1, 0.02f, 1}}};  // a plate: too flat to occlude
  Frame();
  EXPECT_EQ(batches_.skirt(), nullptr);
  Frame();
  ASSERT_EQ(drawn_.size(), 1u);
  const Mesh& merged = *drawn_[0].second;
  const int perCube = surfaces_[0].mesh->vertexCount();
  int darkFeet = 0;
  for (int i = perCube; i < 2 * perCube; ++i) {
    const Vector3 p = merged.vertices()[static_cast<size_t>(i)], n = merged.normals()[static_cast<size_t>(i)];
    const float r = merged.colors()[static_cast<size_t>(i)].r;
    if (std::abs(n.y) < 0.5f && p.y < 0.01f) {
      EXPECT_NEAR(r, StaticBatches::kFootShade, 1e-5f);
      ++darkFeet;
    } else if (p.y > 1.19f) {
      EXPECT_FLOAT_EQ(r, 1.0f) << "a wall's top is not occluded";
    }
  }
  EXPECT_EQ(darkFeet, 8) << "two vertices at the foot of each of the four sides";
  // The ground's own top face stays as it is.
  for (int i = 0; i < perCube; ++i) {
    if (merged.normals()[static_cast<size_t>(i)].y > 0.9f) {
      EXPECT_FLOAT_EQ(merged.colors()[static_cast<size_t>(i)].r, 1.0f);
    }
  }

  const Mesh* skirt = batches_.skirt();
  ASSERT_NE(skirt, nullptr);
  EXPECT_EQ(skirt->vertexCount(), 16) << "one strip along each side of the wall, none for the plate";
  const MeshBounds b = skirt->bounds();
  EXPECT_NEAR(b.center.y, 0.004f, 1e-4f);
  EXPECT_NEAR(b.min().x, -2 - StaticBatches::kSkirtWidth, 1e-4f);
  EXPECT_NEAR(b.max().z, 2.15f + StaticBatches::kSkirtWidth, 1e-4f);
  float darkest = 0;
  for (const Color& c : skirt->colors()) darkest = std::max(darkest, c.a);
  EXPECT_NEAR(darkest, StaticBatches::kSkirtAlpha, 1e-5f);
}

}  // namespace
}  // namespace tiptoe::gl
