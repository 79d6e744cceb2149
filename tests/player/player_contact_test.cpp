// Collisions of the spy: the first floor contact lifts the top marker to the spy's head height,
// and every contact start ticks the haptic when vibration is on. (Kept apart from the render
// headers, which this file does not need.)
#include "engine/input/haptics.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "game/player/top_keeper_base.h"
#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

class PlayerContactTest : public SpyWorld {
 protected:
  void SetUp() override {
    GameObject* top = Make("Top", spy);
    top->transform()->set_localPosition({0, 1.6f, 0});
    player->Top = top->transform();
    keeper = Make("TopKeeper")->AddComponent<TopKeeperBase>();
    Haptics::SetBackend([this] { ++ticks; });
    Step();
  }
  ~PlayerContactTest() override { Haptics::SetBackend(nullptr); }
  Collision HitOn(const std::string& name) {
    GameObject* other = Make(name);
    Collision hit;
    hit.collider = other->AddComponent<BoxCollider>();
    hit.gameObject = other;
    return hit;
  }

  TopKeeperBase* keeper = nullptr;
  int ticks = 0;
};

TEST_F(PlayerContactTest, OnlyAFloorLandsTheSpyAndTheFirstLandingPlacesTheTopMarker) {
  spy->transform()->set_position({3, 0.5f, 4});
  player->OnCollisionEnter(HitOn("Crate"));
  EXPECT_FALSE(player->isOnGound);
  player->OnCollisionEnter(HitOn("Stage_floor2"));
  EXPECT_TRUE(player->isOnGound);
  EXPECT_EQ(keeper->transform()->position(), (Vector3{0, 2.1f, 0}));
  spy->transform()->set_position({3, 5, 4});
  player->OnCollisionEnter(HitOn("Floor"));
  EXPECT_NEAR(keeper->transform()->position().y, 2.1f, 1e-5f);  // only the first landing counts
  EXPECT_EQ(ticks, 3);
}

TEST_F(PlayerContactTest, WithVibrationOffNoContactTicks) {
  PlayerData::Instance().vibration = false;
  player->OnCollisionEnter(HitOn("Floor"));
  player->OnCollisionEnter(HitOn("Wall"));
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace tiptoe::testing
