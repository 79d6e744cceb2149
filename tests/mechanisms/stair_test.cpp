// The stairs: who they accept, the descent and the delayed win.
#include "game/mechanisms/stair.h"

#include <gtest/gtest.h>

#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Builds a stair whose trigger spans z 9 to 11, with four points one metre apart from z 10 to 13.
// The tests watch stair->running, which is true while the stair still waits for the spy and turns
// false once it has accepted one.
class Stairs : public MechanismWorld {
 protected:
  void SetUp() override {
    GameObject* root = Volume("Stairs", {0, 0, 10}, {2, 2, 2});
    stair = root->AddComponent<Stair>();
    stair->step = Point("Step", {0, 0, 10});
    stair->step1 = Point("Step1", {0, 0, 11});
    stair->step2 = Point("Step2", {0, 0, 12});
    stair->step3 = Point("Step3", {0, 0, 13});
    env->config.PlayerReachStairWinDelay = 0.5f;
  }
  // Parents the point under the stair's object but places it in world space, so stair has to be
  // assigned before the first call.
  Transform* Point(const std::string& name, Vector3 at) {
    GameObject* p = Make(name, stair->gameObject());
    p->transform()->set_position(at);
    return p->transform();
  }
  Stair* stair = nullptr;
};

TEST_F(Stairs, TheSpyWalksDownThreeLandingsAndWinsAfterTheDescentAndTheDelay) {
  Begin();
  PlaceSpy({0, 0, 9.5f});
  // The entry comes with the first physics step after the spy arrives.
  float entered = -1;
  for (int i = 0; i < 10 && entered < 0; ++i) {
    Step();
    if (!stair->running) entered = world.time();
  }
  ASSERT_GE(entered, 0.0f);
  EXPECT_EQ(spy->State, PlayerState::Step);
  EXPECT_TRUE(spyBody->isKinematic);
  EXPECT_FALSE(spyBody->useGravity);
  EXPECT_FALSE(joy->running);
  EXPECT_EQ(spyObject->layer(), PhysicsSettings::Project().NameToLayer("ForceDrop"));

  // Counted from the entry, the descent takes 0.9 s and the delay 0.5 s, so the win is due at 1.4
  // s: 1.3 s is too early and 1.45 s is past it.
  StepSeconds(0.9f + 0.5f - 0.1f);
  EXPECT_EQ(manager->gameState, GameState::Running);
  EXPECT_EQ(spyObject->transform()->position(), Vector3(0, -2, 13));
  StepSeconds(0.15f);
  EXPECT_EQ(manager->gameState, GameState::Finished);
  EXPECT_TRUE(manager->gameResult);
}

TEST_F(Stairs, AShockedOrDroppingSpyIsIgnoredAndALaterNormalEntryCounts) {
  Begin();
  spy->StateCountDown = 100;  // a long shock that does not end the level here
  for (PlayerState state : {PlayerState::Shock, PlayerState::Drop}) {
    spy->State = state;
    stair->OnTriggerEnter(spyCollider);
    EXPECT_TRUE(stair->running) << EnumToString(state);
  }
  spy->State = PlayerState::Normal;
  stair->OnTriggerEnter(ColliderOf(TaggedBody("Helper", "ToolMan")));
  EXPECT_TRUE(stair->running);
  stair->OnTriggerEnter(spyCollider);
  EXPECT_FALSE(stair->running);
  EXPECT_EQ(spy->State, PlayerState::Step);
  EXPECT_EQ(spyObject->transform()->position(), Vector3(0, 0, 10));
}

TEST_F(Stairs, TheStairsAcceptTheSpyOnceAndALossOnTheWayDownStands) {
  Begin();
  stair->OnTriggerEnter(spyCollider);
  // Back to Normal, so that the second entry is refused because the stair has stopped running and
  // not because of the spy's state.
  spy->State = PlayerState::Normal;
  stair->OnTriggerEnter(spyCollider);  // ignored: no second descent
  EXPECT_EQ(spy->State, PlayerState::Normal);
  manager->OnGameLose();
  // Two seconds outlast the 1.4 s of descent and delay, so a win still pending would have
  // overwritten the loss by now.
  StepSeconds(2.0f);
  EXPECT_FALSE(manager->gameResult);
}

}  // namespace
}  // namespace tiptoe::testing
