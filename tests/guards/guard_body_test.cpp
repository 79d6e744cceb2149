// The shipped guard on a floor: its body is a real rigid body under gravity, moved by the patrol's
// and the catch's tweens.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

class GuardBody : public PrefabFixture {
 protected:
  void SetUp() override {
    PrefabFixture::SetUp();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    manager = Make("GameManager")->AddComponent<MyGameManager>();
    GameObject* floor = Load("Floor");
    floor->transform()->set_localScale({20, 0.2f, 20});
    GameObject* spyObject = Make("Spy");
    spyObject->set_tag("Player");
    spy = spyObject->AddComponent<Player>();
    env = std::make_shared<EnvConfigAsset>();
    env->config.PoliceCatchLoseDelay = 0.5f;
    spy->TheEnvConfig = env;
    spy->transform()->set_position({0, 0, -50});
    MyGameManager::skipPrepare = false;
    Step();
  }
  void TearDown() override {
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
  }
  Police* Guard(Vector3 at) {
    GameObject* go = Load("Guard");
    go->transform()->set_position(at);
    return go->GetComponent<Police>();
  }
  MyGameManager* manager = nullptr;
  Player* spy = nullptr;
  std::shared_ptr<EnvConfigAsset> env;
};

// Two hops of 2 above the floor, and back on the floor when the jump ends: no climb to twice that,
// no body hanging in the air or dropping like a stone afterwards.
TEST_F(GuardBody, CatchJumpLandsWhereItTookOff) {
  Police* guard = Guard({0, 0, 0});
  guard->MoveSpeed = -1;
  Step(30);
  const float floor = guard->View->transform()->position().y;
  manager->gameState = GameState::Running;
  spy->transform()->set_position({0, 0.6f, 3});
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  float highest = floor;
  while (guard->seq.IsActive()) {
    Step();
    highest = std::fmax(highest, guard->View->transform()->position().y);
  }
  EXPECT_NEAR(highest, floor + 2, 0.05f);
  EXPECT_NEAR(guard->View->transform()->position().y, floor, 0.01f);
  EXPECT_FALSE(guard->Rig->isKinematic);  // back to the physics
  StepSeconds(0.5f);
  EXPECT_NEAR(guard->View->transform()->position().y, floor, 0.01f);
  EXPECT_NEAR(guard->Rig->velocity().magnitude(), 0, 0.05f);
}

// The shock jump hands the body back at rest too: it settles on the floor instead of crashing.
TEST_F(GuardBody, ShockJumpSettlesBackOnTheFloor) {
  Police* guard = Guard({0, 0, 0});
  guard->MoveSpeed = -1;
  Step(30);
  const float floor = guard->View->transform()->position().y;
  manager->gameState = GameState::Running;
  guard->OnBeShock();
  StepSeconds(1.02f);
  EXPECT_FALSE(guard->Rig->isKinematic);
  EXPECT_GT(guard->Rig->velocity().y, -1.0f);  // no fall gathered while the tween held it up
  StepSeconds(1);
  EXPECT_NEAR(guard->View->transform()->position().y, floor, 0.02f);
}

}  // namespace
}  // namespace tiptoe::testing
