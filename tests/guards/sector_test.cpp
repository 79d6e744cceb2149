// The vision sector: a fan of 98 rays from -Angle/2 to -Angle/2 + 0.97 Angle, cut by walls but
// not by guards, that follows its bound object and freezes while its guard catches.
#include <cmath>

#include "engine/physics/physics_settings.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/guards/draw_sector_solid.h"
#include "tests/guards/guard_fixture.h"

namespace tiptoe::testing {
namespace {

class Sector : public GuardWorld {
 protected:
  void SetUp() override {
    GuardWorld::SetUp();
    guard = MakeGuard({0, 0.6f, 0});
    guard->MoveSpeed = -1;
    GameObject* holder = Make("Sector", guard->View.get());
    holder->transform()->set_localPosition({0, -0.6f, 0});  // on the floor under the guard
    GameObject* anchor = Make("Anchor");
    anchor->transform()->set_position({0, -3.7f, 0});
    sector = holder->AddComponent<DrawSectorSolid>();
    sector->BindPolice = guard;
    sector->BindObject = anchor;
    sector->Color = {0.2f, 0.9f, 0.3f, 0.4f};
  }
  const std::vector<Vector3>& Vertices() { return sector->_mesh->vertices(); }
  // Yaw of a rim vertex around the apex, in degrees, clockwise seen from above (+z is 0).
  float YawOf(const Vector3& v) {
    const Vector3 apex = Vertices()[0];
    return std::atan2(v.x - apex.x, v.z - apex.z) * 57.29578f;
  }
  float ReachOf(const Vector3& v) { return Police::GetHorizontalDistance(v, Vertices()[0]); }

  Police* guard = nullptr;
  DrawSectorSolid* sector = nullptr;
};

TEST_F(Sector, FanSpansMinusSixtyToFiftySixPointFourDegrees) {
  Step();
  ASSERT_EQ(Vertices().size(), 99u);
  ASSERT_EQ(sector->triangles.size(), 291u);
  EXPECT_EQ(sector->_mesh->triangles().size(), 291u);
  EXPECT_EQ(sector->triangles[3 * 96 + 2], 98);
  EXPECT_NEAR(YawOf(Vertices()[1]), -60.0f, 1e-3f);
  EXPECT_NEAR(YawOf(Vertices()[98]), 56.4f, 1e-3f);
  for (size_t i = 1; i < Vertices().size(); ++i) EXPECT_NEAR(ReachOf(Vertices()[i]), 7.5f, 1e-3f) << i;
  // The mesh object stands at the bound object's height plus the offset; the fan's own vertices
  // stay where the rays put them.
  ASSERT_TRUE(sector->go);
  EXPECT_FLOAT_EQ(sector->go->transform()->position().y, 0.0f);
  EXPECT_EQ(sector->go->transform()->parent(), nullptr);
  EXPECT_EQ(sector->mr->material()->color().g, 0.9f);
}

TEST_F(Sector, WallsCutTheFanButGuardsAndIgnoredLayersDoNot) {
  GameObject* wall = MakeBox("Wall", {0, 0.5f, 3}, {0.5f, 2, 0.2f});
  GameObject* body = MakeBox("OtherGuard", {-2, 0.5f, 2}, {0.6f, 2, 0.6f});
  body->set_layer(LayerMask::NameToLayer("Police"));
  GameObject* mark = MakeBox("Mark", {2, 0.5f, 2}, {0.6f, 2, 0.6f});
  mark->set_layer(LayerMask::NameToLayer("IgnoreIndicatorRaycast"));
  Step(2);
  // The ray straight ahead (yaw 0 is ray 50) ends on the wall's near face.
  EXPECT_NEAR(YawOf(Vertices()[51]), 0.0f, 1e-3f);
  EXPECT_NEAR(Vertices()[51].z, 2.9f, 0.02f);
  EXPECT_LT(ReachOf(Vertices()[51]), 3.0f);
  int cut = 0;
  for (size_t i = 1; i < Vertices().size(); ++i) cut += ReachOf(Vertices()[i]) < 7.49f ? 1 : 0;
  EXPECT_GT(cut, 0);
  EXPECT_LE(cut, 11);  // only the narrow wall; the other guard and the mark leave the rest whole
  wall->SetActive(false);
  Step(2);
  EXPECT_NEAR(ReachOf(Vertices()[51]), 7.5f, 1e-3f);
}

TEST_F(Sector, FrozenWhileItsGuardCatchesAndHiddenWithItsBoundObject) {
  Step();
  const std::vector<Vector3> before = Vertices();
  PlaceSpy({0, 0.6f, 3});
  Run();
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  guard->View->transform()->Rotate(Vector3(0, 1, 0), 45.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(Vertices(), before);
  // It pulses towards its alarm colour instead.
  EXPECT_NE(sector->mr->material()->color().r, sector->Color.r);

  sector->BindObject->SetActive(false);
  Step();
  EXPECT_FALSE(sector->go->activeSelf());
}

TEST_F(Sector, IgnoresTheGameStateAndFollowsItsGuard) {
  Step();
  guard->View->transform()->set_position({4, 0.6f, 1});
  guard->View->transform()->Rotate(Vector3(0, 1, 0), 90.0f);
  Step();  // still in Prepare
  EXPECT_NEAR(Vertices()[0].x, 4, 1e-4f);
  EXPECT_NEAR(YawOf(Vertices()[51]), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace tiptoe::testing
