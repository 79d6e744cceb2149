// The joystick steering the spy: speed with the speed skill, the dead zone, facing while a bullet
// flies, release and wind, steering switched off, and the start of play on the first press of the
// start screen only.
#include <cmath>

#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

class JoyMoveTest : public SpyWorld {
 protected:
  void SetUp() override { Step(); }  // first frame: subscriptions and the spy's set-up
  void PushWind(Vector3 v) {
    GameObject* fan = Make("Fan");
    GameObject* area = Make("WindArea", fan);
    player->AddWindEffect(area, v);
  }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(JoyMoveTest, FullRightWithTheTopSpeedSkillGoesAlongPlusXAtRunSpeedTimesTheBonusPlusTheWind) {
  PlayerData::Instance().skills[SkillType::SPEED_BONUS] = 8;  // the table's last level: bonus 0.2
  PushWind({0, 0, 0.5f});
  Stick(1, 0);
  EXPECT_NEAR(joy->speedFactor, 1.2f, 1e-5f);
  Step(2);
  ExpectNear(body->velocity(), {2.4f, 0, 0.5f});
  // Facing turns half way towards +x each frame.
  Step(10);
  EXPECT_NEAR(Vector3::Dot(spy->transform()->forward(), Vector3::right()), 1.0f, 1e-3f);
}

TEST_F(JoyMoveTest, AStickInsideTheRestBandChangesNeitherFacingNorVelocity) {
  body->set_velocity({0.3f, 0, 0});
  const Quaternion before = spy->transform()->rotation();
  Stick(0.0005f, -0.0009f);
  joy->UpdateVelocity = false;  // what the press itself asked for (the wind, none here)
  Step(3);
  ExpectNear(body->velocity(), {0.3f, 0, 0});
  EXPECT_NEAR(std::fabs(Quaternion::Dot(before, spy->transform()->rotation())), 1.0f, 1e-6f);
}

TEST_F(JoyMoveTest, WhileTheBulletFliesTheStickMovesButDoesNotTurnTheSpy) {
  joy->BulletInFlight = true;
  const Vector3 forward = spy->transform()->forward();
  Stick(1, 0);
  Step(3);
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
  ExpectNear(spy->transform()->forward(), forward);
  joy->BulletInFlight = false;
  Step(10);
  EXPECT_GT(Vector3::Dot(spy->transform()->forward(), Vector3::right()), 0.99f);
}

TEST_F(JoyMoveTest, ReleasingLeavesOnlyTheWindAndTheWindKeepsPushingEveryStep) {
  Stick(0, 1);
  Step(2);
  ExpectNear(body->velocity(), {0, 0, 2});
  PushWind({0.1f, 0, 0});
  Release();
  Step(1);  // one physics step sets the wind velocity...
  ExpectNear(body->velocity(), {0.1f, 0, 0});
  Step(1);  // ...and the next one adds the push again
  ExpectNear(body->velocity(), {0.2f, 0, 0});
}

TEST_F(JoyMoveTest, SteeringOffIgnoresTheStickButThePressStillStartsPlayAndRefreshesTheSpeed) {
  // The spy re-decides steering every frame; this is about the movement on its own.
  world.DestroyImmediate(player);
  joy->running = false;
  PlayerData::Instance().skills[SkillType::SPEED_BONUS] = 8;
  ASSERT_EQ(manager->gameState, GameState::Start);
  Stick(1, 0);
  EXPECT_EQ(manager->gameState, GameState::Running);
  EXPECT_NEAR(joy->speedFactor, 1.2f, 1e-5f);
  Step(3);
  ExpectNear(body->velocity(), {0, 0, 0});
}

TEST_F(JoyMoveTest, OnlyTheStartScreenIsLeftForPlayAndTheStickSteersOnlyWhilePlayRuns) {
  // The title screen, and a decided level under its end-of-level screen or an advert.
  for (GameState state : {GameState::Prepare, GameState::Finished}) {
    manager->SetState(state);
    Stick(0, 1);
    Step(3);
    EXPECT_EQ(manager->gameState, state);
    ExpectNear(body->velocity(), {0, 0, 0});
    Release();
  }
  manager->SetState(GameState::Start);
  Stick(0, 1);
  EXPECT_EQ(manager->gameState, GameState::Running);
  Step(2);
  ExpectNear(body->velocity(), {0, 0, 2});
  // Held on as the level ends, the stick stops steering: the spy stands.
  manager->OnGameLose();
  Step(2);
  ExpectNear(body->velocity(), {0, 0, 0});
}

TEST_F(JoyMoveTest, ChagneVelocityWaitsForTheStepUnlessAskedToApplyAtOnce) {
  joy->ChagneVelocity({1, 0, 0}, false);
  EXPECT_EQ(body->velocity().x, 0.0f);
  joy->ChagneVelocity({0, 0, 3}, true);
  ExpectNear(body->velocity(), {0, 0, 3});
}

}  // namespace
}  // namespace tiptoe::testing
