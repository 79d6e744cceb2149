// What the level does to a guard: shocks, strikes, carrying, trapdoors and bumps, and how the
// guard becomes findable by the spy.
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/physics/physics_settings.h"
#include "tests/guards/guard_fixture.h"

namespace tiptoe::testing {
namespace {

using GuardStates = GuardWorld;

TEST_F(GuardStates, SecondShockRestartsTheCountdownWithoutASecondJump) {
  Police* police = MakeGuard({0, 0.6f, 0});
  police->MoveSpeed = -1;
  Run();
  Step();
  police->OnBeShock();
  EXPECT_EQ(police->State, PoliceState::Shock);
  EXPECT_TRUE(police->EffectShock->activeSelf());
  const auto jump = police->seq.core();
  ASSERT_TRUE(jump);
  Step();
  EXPECT_FALSE(police->Indicator->activeSelf());  // hidden from the first shocked frame
  StepSeconds(0.6f);
  police->OnBeShock();
  EXPECT_EQ(police->seq.core(), jump);  // the running jump goes on; no new one
  StepSeconds(0.8f);                    // 1.4 s after the first shock, 0.8 s after the second
  EXPECT_EQ(police->State, PoliceState::Shock);
  StepSeconds(0.3f);
  EXPECT_EQ(police->State, PoliceState::Death);
  EXPECT_FALSE(police->EffectShock->activeSelf());
  // The figure lies on its side, and the jump has brought the body back down 0.2 higher.
  EXPECT_NEAR(police->ViewModel->transform()->up().y, 0, 1e-4f);
  EXPECT_NEAR(BodyOf(*police).y, 0.8f, 1e-3f);
  // Dead is final.
  police->OnBeShock();
  police->OnBeStrike();
  police->ChangeState(PoliceState::Drop);
  police->OnBeAttack();
  StepSeconds(2);
  EXPECT_EQ(police->State, PoliceState::Death);
  EXPECT_FALSE(police->Indicator->activeSelf());
}

TEST_F(GuardStates, StrikeLastsOneSecondAndIsIgnoredWhileShocked) {
  Police* police = MakeGuard({0, 0.6f, 0}, {{4, 0.6f, 0}});
  police->MoveSpeed = 1;
  Run();
  Step(2);
  police->OnBeStrike();
  EXPECT_EQ(police->State, PoliceState::Strike);
  EXPECT_FALSE(police->seq.IsActive());
  StepSeconds(0.9f);
  EXPECT_EQ(police->State, PoliceState::Strike);
  StepSeconds(0.2f);
  EXPECT_EQ(police->State, PoliceState::Normal);
  police->OnBeShock();
  police->OnBeStrike();
  EXPECT_EQ(police->State, PoliceState::Shock);
}

TEST_F(GuardStates, CarriedGuardDecidesNothingWhileItsCountdownRuns) {
  Police* police = MakeGuard({0, 0.6f, 0}, {}, /*physic=*/true);
  Run();
  Step();
  police->OnBeShock();
  police->KeepSpeed(1.5f, {0, 0, 2});
  PlaceSpy({0, 0, 3});  // in plain sight, but a carried guard does not look
  StepSeconds(1.2f);
  EXPECT_EQ(police->State, PoliceState::Shock);  // expired, not yet dead
  EXPECT_LT(police->StateCountDown, 0);          // the countdown kept running
  EXPECT_TRUE(police->Indicator->activeSelf());  // no state update at all
  StepSeconds(0.35f);
  EXPECT_EQ(police->State, PoliceState::Death);  // the first frame after the carry
  EXPECT_FALSE(spy->IsCatched);
}

TEST_F(GuardStates, CarriedGuardIsMovedAtTheCarrySpeed) {
  Police* police = MakeGuard({0, 0.6f, 0}, {}, /*physic=*/true);
  Run();
  Step();
  police->KeepSpeed(0.5f, {0, 0, 2});
  StepSeconds(0.5f);
  EXPECT_NEAR(BodyOf(*police).z, 1, 0.1f);
}

TEST_F(GuardStates, DropMovesTheActiveGuardToTheDropLayerUnlessDizzy) {
  const int dropLayer = LayerMask::NameToLayer("ForceDrop");
  ASSERT_GE(dropLayer, 0);
  Police* police = MakeGuard({0, 0.6f, 0});
  Run();
  Step();
  police->ChangeState(PoliceState::Dizziness);
  police->ChangeState(PoliceState::Drop);
  EXPECT_EQ(police->State, PoliceState::Dizziness);
  EXPECT_TRUE(police->EffectDizziness->activeSelf());
  EXPECT_NE(police->View->layer(), dropLayer);
  StepSeconds(1.6f);
  ASSERT_EQ(police->State, PoliceState::Normal);
  police->ChangeState(PoliceState::Drop);
  EXPECT_EQ(police->State, PoliceState::Drop);
  EXPECT_EQ(police->gameObject()->layer(), dropLayer);
  EXPECT_EQ(police->View->layer(), dropLayer);
  EXPECT_NE(police->EffectShock->layer(), dropLayer);  // inactive objects keep their layer
}

TEST_F(GuardStates, BumpMakesOnlyANormalOrDizzyGuardDizzy) {
  Police* police = MakeGuard({0, 0.6f, 0});
  police->MoveSpeed = -1;
  PlaceSpy({0, 0, -1});  // behind the guard
  Run();
  Step();
  police->OnCollisionPlayer();
  EXPECT_EQ(police->State, PoliceState::Dizziness);
  StepSeconds(1.0f);
  police->OnCollisionPlayer();  // restarts the dizziness
  StepSeconds(1.0f);
  EXPECT_EQ(police->State, PoliceState::Dizziness);
  StepSeconds(0.6f);
  EXPECT_EQ(police->State, PoliceState::Normal);
  EXPECT_FALSE(police->EffectDizziness->activeSelf());

  for (PoliceState state : {PoliceState::WaitEvent, PoliceState::Shock, PoliceState::Strike, PoliceState::Idle}) {
    police->ChangeState(state);
    police->OnCollisionPlayer();
    EXPECT_EQ(police->State, state);
  }
}

TEST_F(GuardStates, BumpFromTheFrontIsACatchUnlessTheSpyCannotBeSeen) {
  Police* police = MakeGuard({0, 0.6f, 0});
  police->MoveSpeed = -1;
  PlaceSpy({0, 0, 1});
  spy->HasUniform = true;
  Run();
  Step();
  police->OnCollisionPlayer();
  EXPECT_EQ(police->State, PoliceState::Dizziness);
  StepSeconds(1.6f);
  spy->HasUniform = false;
  police->OnCollisionPlayer();
  EXPECT_EQ(police->State, PoliceState::Normal);
  Step();
  EXPECT_EQ(police->State, PoliceState::CatchPlayer);
}

TEST_F(GuardStates, EnabledGuardsAreListedForTheSpy) {
  Police* a = MakeGuard({0, 0.6f, 0});
  Police* b = MakeGuard({3, 0.6f, 0});
  Run();
  Step();
  EXPECT_EQ(spy->AllPolice, (std::vector<GunTarget*>{a, b}));
  a->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(spy->AllPolice, (std::vector<GunTarget*>{b}));
}

}  // namespace
}  // namespace tiptoe::testing
