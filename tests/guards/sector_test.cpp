// The vision sector: a fan of 98 rays over the whole opening, as long as the guard's range and
// ending where the guard's sight ends, that follows its bound object, freezes while its guard
// catches and reddens before a catch.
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
    world.set_drawn(true);  // as under a window: the fan is shaped every frame
    guard = MakeGuard({0, 0.6f, 0});
    guard->MoveSpeed = -1;
    GameObject* holder = Make("Sector", guard->View.get());
    holder->transform()->set_localPosition({0, -0.6f, 0});  // on the floor under the guard
    // Bound, as in the guard prefab, to a marker that rides on the guard's body.
    GameObject* anchor = Make("Anchor", guard->View.get());
    anchor->transform()->set_localPosition({0, -4.3f, 0});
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

TEST_F(Sector, FanSpansTheWholeOpeningFlatOnTheFloor) {
  Step();
  ASSERT_EQ(Vertices().size(), 99u);
  ASSERT_EQ(sector->triangles.size(), 291u);
  EXPECT_EQ(sector->_mesh->triangles().size(), 291u);
  EXPECT_EQ(sector->triangles[3 * 96 + 2], 98);
  EXPECT_NEAR(YawOf(Vertices()[1]), -60.0f, 1e-3f);
  EXPECT_NEAR(YawOf(Vertices()[98]), 60.0f, 1e-3f);
  for (size_t i = 1; i < Vertices().size(); ++i) {
    EXPECT_NEAR(ReachOf(Vertices()[i]), 7.5f, 1e-3f) << i;
    EXPECT_NEAR(Vertices()[i].y, Vertices()[0].y, 1e-4f) << i;
  }
  // The mesh object stands at the bound object's height plus the offset; the fan's own vertices
  // stay where the rays put them.
  ASSERT_TRUE(sector->go);
  EXPECT_NEAR(sector->go->transform()->position().y, 0.0f, 1e-5f);
  EXPECT_EQ(sector->go->transform()->parent(), nullptr);
  EXPECT_EQ(sector->mr->material()->color().g, 0.9f);
  // Drawn over the level, so nothing in front of the floor hides it.
  EXPECT_FALSE(sector->mr->material()->depthTested());
}

// The drawn fan and the vision test agree everywhere in it: a spy anywhere along a ray is seen
// exactly up to where that ray's rim lies, whatever stands in the fan.
TEST_F(Sector, FanEndsExactlyWhereTheGuardStopsSeeing) {
  MakeBox("Wall", {-2.5f, 0.5f, 3}, {2, 2, 0.2f});
  MakeBox("Key", {0, 0.5f, 3}, {1.5f, 1, 1.5f}, /*trigger=*/true);
  MakeBox("Crumbs", {2, 0.5f, 4}, {1, 2, 0.2f})->set_tag("Fragment");
  GameObject* other = MakeBox("OtherGuard", {3, 0.5f, 2}, {0.6f, 2, 0.6f});
  other->set_layer(LayerMask::NameToLayer("Police"));
  other->set_tag("Police");
  GameObject* shield = MakeBox("Shield", {0, 0.6f, 0.5f}, {1, 2, 0.2f});
  shield->transform()->SetParent(guard->transform(), true);
  Step(2);

  // Straight ahead the trigger volume three units away neither shortens the fan nor hides the spy.
  EXPECT_NEAR(ReachOf(Vertices()[50]), 7.5f, 0.1f);
  PlaceSpy({0, 0.6f, 7.4f});
  EXPECT_TRUE(guard->IsPlayerInMyAttackRange());

  int shortened = 0;
  for (size_t i = 2; i + 1 < Vertices().size(); ++i) {  // the edge rays lie on the half-angle itself
    const float reach = ReachOf(Vertices()[i]);
    shortened += reach < 7.4f ? 1 : 0;
    const float yaw = YawOf(Vertices()[i]) / 57.29578f;
    for (float d = 0.5f; d < 7.5f; d += 0.25f) {
      if (std::fabs(d - reach) < 0.05f) continue;
      PlaceSpy({std::sin(yaw) * d, 0.6f, std::cos(yaw) * d});
      EXPECT_EQ(guard->IsPlayerInMyAttackRange(), d < reach) << "ray " << i << " at " << d << ", rim at " << reach;
    }
  }
  // The wall and the other guard cut the fan; the key, the crumbs and the guard's own shield do not.
  EXPECT_GT(shortened, 10);
  EXPECT_LT(shortened, 60);
}

TEST_F(Sector, FrozenWhileItsGuardCatchesAndHiddenWithItsBoundObject) {
  Step();
  const std::vector<Vector3> before = Vertices();
  PlaceSpy({0, 0.6f, 3});
  Run();
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  const float height = sector->go->transform()->position().y;
  guard->View->transform()->Rotate(Vector3(0, 1, 0), 45.0f);
  StepSeconds(0.25f);  // the top of the first hop
  EXPECT_EQ(Vertices(), before);
  EXPECT_FLOAT_EQ(sector->go->transform()->position().y, height);
  // It pulses towards its alarm colour instead.
  EXPECT_NE(sector->mr->material()->color().r, sector->Color.r);

  sector->BindObject->SetActive(false);
  Step();
  EXPECT_FALSE(sector->go->activeSelf());
}

TEST_F(Sector, ReddensAndRaisesTheMarkAsTheSpyNearsTheEdgeOfSight) {
  Run();
  PlaceSpy({0, 0.6f, 8.25f});  // 0.75 beyond the range, straight ahead
  StepSeconds(0.5f);
  ASSERT_EQ(guard->State, PoliceState::Normal);
  EXPECT_NEAR(guard->Alertness, 0.5f, 0.02f);
  EXPECT_NEAR(guard->warning->transform()->localScale().x, 0.125f, 0.01f);
  const float warned = sector->mr->material()->color().r;
  EXPECT_GT(warned, sector->Color.r + 0.3f);
  EXPECT_LT(warned, sector->CatchColor.r - 0.3f);

  // Behind a wall, or behind the guard, the spy is in no danger: the warning fades.
  GameObject* wall = MakeBox("Wall", {0, 0.5f, 5}, {2, 2, 0.2f});
  StepSeconds(1);
  EXPECT_EQ(guard->Alertness, 0);
  EXPECT_EQ(guard->warning->transform()->localScale().x, 0);
  EXPECT_EQ(sector->mr->material()->color().r, sector->Color.r);
  wall->SetActive(false);
  PlaceSpy({0, 0.6f, -7});
  StepSeconds(1);
  EXPECT_EQ(guard->Alertness, 0);

  // Warned, then seen: the mark grows on from where it stood to the catch's full size.
  PlaceSpy({0, 0.6f, 8.25f});
  StepSeconds(0.5f);
  PlaceSpy({0, 0.6f, 7.4f});
  Step(2);
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  EXPECT_GT(guard->warning->transform()->localScale().x, 0.1f);
  StepSeconds(0.5f);
  EXPECT_NEAR(guard->warning->transform()->localScale().x, 0.5f, 1e-3f);
}

// The guard's range is stated once, on the guard: the fan takes its length from it, also when the
// range changes in play. A sector that no guard owns keeps its own Radius.
TEST_F(Sector, ReachesAsFarAsItsGuardSeesAndAloneAsFarAsItsRadius) {
  guard->CheckDistance = 3.5f;
  sector->Radius = 9;
  Step();
  for (size_t i = 1; i < Vertices().size(); ++i) ASSERT_NEAR(ReachOf(Vertices()[i]), 3.5f, 1e-3f) << i;
  guard->CheckDistance = 5;
  Step();
  EXPECT_NEAR(ReachOf(Vertices()[50]), 5, 1e-3f);

  GameObject* alone = Make("Fan");
  alone->transform()->set_position({20, 0, 0});
  auto* own = alone->AddComponent<DrawSectorSolid>();
  own->Radius = 2;
  Step();
  const std::vector<Vector3>& fan = own->_mesh->vertices();
  ASSERT_EQ(fan.size(), 99u);
  EXPECT_NEAR(Police::GetHorizontalDistance(fan[50], fan[0]), 2, 1e-3f);
}

TEST_F(Sector, IgnoresTheGameStateAndFollowsItsGuard) {
  Step();
  guard->View->transform()->set_position({4, 0.6f, 1});
  guard->View->transform()->Rotate(Vector3(0, 1, 0), 90.0f);
  Step();  // still in Prepare
  EXPECT_NEAR(Vertices()[0].x, 4, 1e-4f);
  EXPECT_NEAR(YawOf(Vertices()[1]), 30.0f, 1e-3f);
}

// Nobody draws a headless world: the fan is made on its first frame, as drawn, and then left alone,
// while the guard's own sight goes on seeing through the same rays.
TEST_F(Sector, UndrawnIsShapedOnceWhileTheGuardStillSees) {
  world.set_drawn(false);
  Step();
  ASSERT_TRUE(sector->go);
  ASSERT_EQ(Vertices().size(), 99u);
  const std::vector<Vector3> first = Vertices();
  MakeBox("Wall", {0, 0.5f, 3}, {4, 2, 0.2f});
  Step();
  EXPECT_EQ(Vertices(), first);
  PlaceSpy({0, 0.6f, 5});
  EXPECT_FALSE(guard->IsPlayerInMyAttackRange());
  PlaceSpy({0, 0.6f, 2});
  EXPECT_TRUE(guard->IsPlayerInMyAttackRange());

  world.set_drawn(true);
  Step();
  EXPECT_NEAR(ReachOf(Vertices()[50]), 2.9f, 1e-3f);
}

}  // namespace
}  // namespace tiptoe::testing
