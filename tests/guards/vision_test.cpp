// The vision test at its limits and past what stands between guard and spy, and the catch: the
// spy held, the alarm jump, and one loss however many guards catch.
#include <cmath>

#include "engine/core/notification.h"
#include "engine/physics/primitive_colliders.h"
#include "tests/guards/guard_fixture.h"

namespace tiptoe::testing {
namespace {

class Vision : public GuardWorld {
 protected:
  void SetUp() override {
    GuardWorld::SetUp();
    guard = MakeGuard({0, 0.6f, 0});
    guard->MoveSpeed = -1;
  }
  // The vision test as the guard's frame runs it, after the physics has seen the scene.
  bool Sees() {
    Step();
    return guard->IsPlayerInMyAttackRange();
  }
  Police* guard = nullptr;
};

TEST_F(Vision, SpyAtExactlyTheRangeIsSeenAndJustBeyondIsNot) {
  guard->CheckDistance = 4;
  PlaceSpy({0, 0.6f, 4});
  EXPECT_TRUE(Sees());
  EXPECT_FLOAT_EQ(guard->DebugPlayerDistance, 4);
  PlaceSpy({0, 0.6f, 4.001f});
  EXPECT_FALSE(Sees());
}

TEST_F(Vision, SpyAtExactlyTheHalfAngleIsSeenAndJustOutsideIsNot) {
  PlaceSpy({3, 0.6f, 3});
  EXPECT_TRUE(Sees());
  const float measured = guard->DebugPlayerAngle;
  EXPECT_NEAR(measured, 45, 1e-3f);
  guard->CheckAngle = measured;
  EXPECT_TRUE(Sees());
  guard->CheckAngle = std::nextafter(measured, 0.0f);
  EXPECT_FALSE(Sees());
}

TEST_F(Vision, HeightCountsForTheAngleButNotForTheRange) {
  guard->CheckAngle = 30;
  PlaceSpy({0, 3.6f, 4});  // straight ahead, three units up: 36.9 degrees
  EXPECT_FALSE(Sees());
  EXPECT_FLOAT_EQ(guard->DebugPlayerDistance, 4);
  guard->CheckAngle = 40;
  EXPECT_TRUE(Sees());
}

TEST_F(Vision, UniformAndInvisibilityHideTheSpyAtAnyDistance) {
  PlaceSpy({0, 0.6f, 0.5f});
  spy->HasUniform = true;
  EXPECT_FALSE(Sees());
  spy->HasUniform = false;
  spy->IsInvisiable = true;
  EXPECT_FALSE(Sees());
  spy->IsInvisiable = false;
  EXPECT_TRUE(Sees());
}

TEST_F(Vision, WallsBlockButTriggersFragmentsAndTheSpyDoNot) {
  PlaceSpy({0, 0.6f, 5});
  GameObject* spyBody = Make("SpyBody", spy->gameObject());
  spyBody->set_tag("Player");
  spyBody->AddComponent<CapsuleCollider>();
  EXPECT_TRUE(Sees());

  GameObject* zone = MakeBox("Zone", {0, 0.6f, 2}, {4, 2, 0.5f}, /*trigger=*/true);
  EXPECT_TRUE(Sees());
  GameObject* fragment = MakeBox("Fragment", {0, 0.6f, 3}, {4, 2, 0.2f});
  fragment->set_tag("Fragment");
  EXPECT_TRUE(Sees());
  // Behind the trigger and the fragment, a wall still hides the spy.
  GameObject* wall = MakeBox("Wall", {0, 0.6f, 4}, {4, 2, 0.2f});
  EXPECT_FALSE(Sees());
  // The same wall to one side leaves the view free.
  wall->transform()->set_position({3, 0.6f, 4});
  EXPECT_TRUE(Sees());
  (void)zone;
}

TEST_F(Vision, OwnCollidersNeverHideTheSpy) {
  GameObject* shield = MakeBox("Shield", {0, 0.6f, 0.8f}, {1, 2, 0.2f});
  shield->transform()->SetParent(guard->transform(), true);
  PlaceSpy({0, 0.6f, 3});
  EXPECT_TRUE(Sees());
}

TEST_F(Vision, CatchHoldsTheSpyJumpsAndLosesAfterTheDelay) {
  PlaceSpy({0, 0.6f, 3});
  guard->warning->transform()->set_localScale({1, 1, 1});
  Run();
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  EXPECT_TRUE(spy->IsCatched);
  EXPECT_LT(guard->warning->transform()->localScale().x, 0.05f);  // grows again from zero
  StepSeconds(0.5f);
  EXPECT_NEAR(guard->warning->transform()->localScale().x, 0.5f, 1e-3f);
  StepSeconds(0.9f);  // the jump ends at 1 s; the loss follows 0.5 s later
  EXPECT_EQ(manager->gameState, GameState::Running);
  StepSeconds(0.2f);
  EXPECT_EQ(manager->gameState, GameState::Finished);
  EXPECT_FALSE(manager->gameResult);
  EXPECT_EQ(manager->lossCause, LossCause::Caught);
  EXPECT_NEAR(BodyOf(*guard).y, 0.6f, 1e-3f);  // landed where it jumped
}

TEST_F(Vision, JumpCutShortStillLosesTheLevel) {
  PlaceSpy({0, 0.6f, 3});
  Run();
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  StepSeconds(0.3f);
  guard->OnBeShock();  // kills the alarm jump
  StepSeconds(0.6f);
  EXPECT_EQ(manager->gameState, GameState::Finished);
  EXPECT_FALSE(manager->gameResult);
}

struct FinishCounter {
  void On(GameState state) { finished += state == GameState::Finished ? 1 : 0; }
  int finished = 0;
};

TEST_F(Vision, TwoGuardsCatchingTogetherLoseTheLevelOnce) {
  Police* other = MakeGuard({0.5f, 0.6f, 0});
  other->MoveSpeed = -1;
  PlaceSpy({0.25f, 0.6f, 3});
  FinishCounter counter;
  MyGameManager::onGameStateChangeHandler.Subscribe(&counter, &FinishCounter::On);
  Run();
  Step();
  EXPECT_EQ(guard->State, PoliceState::CatchPlayer);
  EXPECT_EQ(other->State, PoliceState::CatchPlayer);
  StepSeconds(3);
  MyGameManager::onGameStateChangeHandler.Unsubscribe(&counter, &FinishCounter::On);
  EXPECT_EQ(counter.finished, 1);
  EXPECT_FALSE(manager->gameResult);
}

TEST_F(Vision, ALevelWonBeforeTheCatchLandsStaysWon) {
  PlaceSpy({0, 0.6f, 3});
  Run();
  Step();
  ASSERT_EQ(guard->State, PoliceState::CatchPlayer);
  manager->OnGameWin();  // the spy reached the stairs first
  StepSeconds(2);
  EXPECT_TRUE(manager->gameResult);
  EXPECT_EQ(manager->lossCause, LossCause::Unexplained);
}

TEST_F(Vision, WaitingGuardCatchesButAPuzzledOneDoesNotLook) {
  guard->ChangeState(PoliceState::Puzzle);
  guard->PuzzleTime = 5;
  guard->ChangeState(PoliceState::Puzzle);
  PlaceSpy({0, 0.6f, 3});
  Run();
  StepSeconds(0.5f);
  EXPECT_EQ(guard->State, PoliceState::Puzzle);
  EXPECT_FALSE(spy->IsCatched);
  guard->ChangeState(PoliceState::WaitEvent);
  Step();
  EXPECT_EQ(guard->State, PoliceState::CatchPlayer);
}

}  // namespace
}  // namespace tiptoe::testing
