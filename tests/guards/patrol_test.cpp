// Patrol: loops and their indices, walking to the end of a path, wait points, the post of a guard
// without a path, both movement systems, and that nothing moves outside a running level.
#include <vector>

#include "tests/guards/guard_fixture.h"

namespace tiptoe::testing {
namespace {

class Patrol : public GuardWorld {
 protected:
  // Steps until `police` has reached `count` destinations (or the frames run out) and returns the
  // indices it set off towards, in order, starting with the first destination.
  std::vector<int> Destinations(Police& police, size_t count, int maxFrames = 6000) {
    std::vector<int> seen{police.CurrentDestIndex};
    for (int i = 0; i < maxFrames && seen.size() < count; ++i) {
      Step();
      if (police.CurrentDestIndex != seen.back()) seen.push_back(police.CurrentDestIndex);
    }
    return seen;
  }
};

TEST_F(Patrol, LoopRestartsAtItsStartIndexAndEndsBeforeItsEndIndex) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{0, 0.6f, 0}, {2, 0.6f, 0}, {2, 0.6f, 2}, {0, 0.6f, 2}, {-2, 0.6f, 2}});
  police->MoveSpeed = 8;
  police->CycleStartIndex = 1;
  police->CycleEndIndex = 3;
  Run();
  EXPECT_EQ(Destinations(*police, 7), (std::vector<int>{0, 1, 2, 1, 2, 1, 2}));
  // The start post, appended as the sixth point, is never walked to.
  EXPECT_EQ(police->Path.size(), 6u);
}

TEST_F(Patrol, FullLoopEndsAtTheStartPostAndBeginsAgain) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{3, 0.6f, 0}, {3, 0.6f, 3}});
  police->MoveSpeed = 8;
  Run();
  EXPECT_EQ(Destinations(*police, 5), (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_NEAR(BodyOf(*police).x, 3, 0.2f);
}

TEST_F(Patrol, DestModeStaysAtTheLastPointAndWalksBackWhenPushed) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{2, 0.6f, 0}, {4, 0.6f, 0}});
  police->MoveMode = MoveStyle::Dest;
  police->MoveSpeed = 4;
  Run();
  StepSeconds(3);
  EXPECT_NEAR(BodyOf(*police).x, 4, 0.11f);
  EXPECT_EQ(police->Path.size(), 2u);  // no post appended in this mode
  police->View->transform()->set_position({6, 0.6f, 1});
  StepSeconds(2);
  EXPECT_NEAR(BodyOf(*police).x, 4, 0.11f);
  EXPECT_NEAR(BodyOf(*police).z, 0, 0.11f);
  EXPECT_EQ(police->CurrentDestIndex, 1);
}

TEST_F(Patrol, GuardWithoutPathWalksBackToItsPostAndTurnsToItsFirstFacing) {
  Police* police = MakeGuard({1, 0.6f, 1});
  police->MoveSpeed = 3;
  Run();
  Step();
  police->View->transform()->set_position({4, 0.6f, 3});
  StepSeconds(3);
  EXPECT_NEAR(BodyOf(*police).x, 1, 0.11f);
  EXPECT_NEAR(BodyOf(*police).z, 1, 0.11f);
  const Vector3 facing = police->View->transform()->forward();
  EXPECT_NEAR(facing.z, 1, 1e-3f);
  EXPECT_NEAR(facing.x, 0, 1e-3f);
}

TEST_F(Patrol, PhysicGuardMovesAtTwiceItsSpeedAndFacesWhereItGoes) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{5, 0.6f, 0}}, /*physic=*/true);
  police->MoveMode = MoveStyle::Dest;
  police->MoveSpeed = 1.5f;
  Run();
  Step(2);
  const Vector3 velocity = police->Rig->velocity();
  EXPECT_NEAR(velocity.x, 3, 1e-3f);
  EXPECT_NEAR(velocity.z, 0, 1e-3f);
  EXPECT_NEAR(police->View->transform()->forward().x, 1, 1e-3f);
  StepSeconds(3);
  EXPECT_NEAR(BodyOf(*police).x, 5, 0.15f);
  EXPECT_FLOAT_EQ(police->Rig->velocity().x, 0);  // stopped at the end of the path
}

TEST_F(Patrol, WaitIndexStopsBeforeThatPointOnceAndStopWaitReleases) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{0, 0.6f, 0}, {2, 0.6f, 0}, {2, 0.6f, 2}});
  police->MoveSpeed = 8;
  police->WaitIndexs = {2};
  Run();
  StepSeconds(1.5f);
  ASSERT_EQ(police->State, PoliceState::WaitEvent);
  EXPECT_NEAR(BodyOf(*police).x, 2, 0.11f);  // waits at point 1
  EXPECT_NEAR(BodyOf(*police).z, 0, 0.11f);
  EXPECT_EQ(police->CurrentDestIndex, 2);
  StepSeconds(1);
  EXPECT_EQ(police->State, PoliceState::WaitEvent);  // no key wait ends without the key
  police->OnGameEvent(GameEventType::StopWait);
  EXPECT_EQ(police->State, PoliceState::Normal);
  // Round the whole loop twice: the entry is used up, so the guard never waits again.
  for (int i = 0; i < 600; ++i) {
    Step();
    ASSERT_NE(police->State, PoliceState::WaitEvent) << "frame " << i;
  }
  EXPECT_EQ(police->WaitIndexIndex, 1);
}

TEST_F(Patrol, LevelEventsOnlyChangeAWaitingGuard) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{3, 0.6f, 0}});
  police->MoveSpeed = 1;
  police->WaitIndexs = {0};
  Run();
  Step();
  // Not waiting: the release is neither applied nor remembered.
  police->OnGameEvent(GameEventType::StopWait);
  police->OnGameEvent(GameEventType::StartPuzzle);
  EXPECT_EQ(police->State, PoliceState::Normal);
  police->ChangeState(PoliceState::WaitEvent);
  police->OnGameEvent(GameEventType::PlayerGainKey);
  EXPECT_EQ(police->State, PoliceState::WaitEvent);
  police->OnGameEvent(GameEventType::StartPuzzle);
  EXPECT_EQ(police->State, PoliceState::Puzzle);
  StepSeconds(1.05f);
  EXPECT_EQ(police->State, PoliceState::Normal);
}

TEST_F(Patrol, KeyWaitEndsOnTheNextFrameWhenTheSpyAlreadyHoldsTheKey) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{1, 0.6f, 0}, {1, 0.6f, 3}});
  police->MoveSpeed = 8;
  police->WaitIndexs = {1};
  spy->HasKey = true;
  Run();
  int waitFrames = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    if (police->State == PoliceState::WaitEvent) ++waitFrames;
  }
  EXPECT_EQ(waitFrames, 1);
  EXPECT_EQ(police->WaitIndexIndex, 1);
}

TEST_F(Patrol, NegativeSpeedNeverMovesButStillCatches) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{4, 0.6f, 0}});
  police->MoveSpeed = -1;
  Run();
  StepSeconds(2);
  EXPECT_NEAR(BodyOf(*police).x, 0, 1e-4f);
  PlaceSpy({0, 0, 3});
  Step();
  EXPECT_EQ(police->State, PoliceState::CatchPlayer);
}

TEST_F(Patrol, NothingHappensOutsideARunningLevel) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{4, 0.6f, 0}});
  PlaceSpy({0, 0, 3});
  police->ChangeState(PoliceState::Dizziness);
  for (GameState state : {GameState::Prepare, GameState::Start, GameState::Finished}) {
    manager->gameState = state;
    StepSeconds(2);
    EXPECT_EQ(police->State, PoliceState::Dizziness);
    EXPECT_FLOAT_EQ(police->StateCountDown, 1.5f);
    EXPECT_NEAR(BodyOf(*police).x, 0, 1e-4f);
    EXPECT_FALSE(spy->IsCatched);
  }
}

TEST_F(Patrol, WindHaltsThePatrolUntilEveryWindIsSwitchedOff) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{4, 0.6f, 0}}, /*physic=*/true);
  GameObject* fan = Make("Fan");
  GameObject* wind = Make("Wind", fan);
  Run();
  Step();
  police->AddWindEffect(wind, {0, 0, 1});
  police->AddWindEffect(wind, {0, 0, 2});
  ASSERT_EQ(police->WindEffects.size(), 1u);
  EXPECT_FLOAT_EQ(police->WindEffects[0].vec.z, 2);
  police->IsInWind = true;
  police->Rig->set_velocity({});
  Step();
  EXPECT_TRUE(police->IsInWind);
  EXPECT_FLOAT_EQ(police->Rig->velocity().x, 0);
  fan->SetActive(false);  // the switched-off wind no longer reports the guard leaving
  Step();
  EXPECT_FALSE(police->IsInWind);
  EXPECT_EQ(police->WindEffects.size(), 1u);
  Step();
  EXPECT_GT(police->Rig->velocity().x, 1);
  police->DelWindEffect(wind);
  EXPECT_TRUE(police->WindEffects.empty());
}

}  // namespace
}  // namespace tiptoe::testing
