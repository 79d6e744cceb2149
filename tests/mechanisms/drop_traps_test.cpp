// Trapdoors: the flaps, the floor piece and the drop relay, the 2 s that every request restarts,
// the plate that holds them open and the timed wave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/mechanisms/drop_switches.h"
#include "game/mechanisms/drop_trap.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

float WrappedZ(const Ref<GameObject>& flap) {
  float z = std::fmod(flap->transform()->eulerAngles().z + 540.0f, 360.0f) - 180.0f;
  return z;
}

class DropTraps : public MechanismWorld {
 protected:
  // A trapdoor as the prefab builds it, at `position`, closed.
  DropTrap* Trapdoor(const std::string& name, Vector3 position) {
    GameObject* root = Make(name);
    root->transform()->set_position(position);
    auto* trap = root->AddComponent<DropTrap>();
    trap->Left = Make(name + "Left", root);
    trap->Right = Make(name + "Right", root);
    GameObject* floor = Make(name + "Floor", root);
    floor->transform()->set_position(position + Vector3{0, -0.6f, 0});
    floor->AddComponent<BoxCollider>()->size = {2, 0.2f, 2};
    trap->RealCollider = floor;
    GameObject* relay = Volume(name + "Relay", position, {2, 1, 2});
    relay->transform()->SetParent(root->transform());
    relay->AddComponent<ForceDropTrigger>();
    relay->SetActive(false);
    trap->ForceDropTrigger = relay;
    trap->TheEnvConfig = env;
    return trap;
  }
  static bool Solid(const DropTrap* trap) { return trap->RealCollider->activeSelf(); }
  static bool Dropping(const DropTrap* trap) { return trap->ForceDropTrigger->activeSelf(); }
  static void Move(GameObject* body, Vector3 to) { body->transform()->set_position(to); }
};

TEST_F(DropTraps, OpeningSwapsFloorForRelayAtOnceThenTheFlapsTurnAndItClosesTwoSecondsLater) {
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  Begin();
  trap->Open();
  EXPECT_TRUE(trap->IsOpen);
  EXPECT_TRUE(trap->IsActionDoing);
  EXPECT_FALSE(Solid(trap));
  EXPECT_TRUE(Dropping(trap));
  EXPECT_FLOAT_EQ(trap->OpenTimeWithGlobalFactor, 0.75f);
  StepSeconds(0.8f);
  EXPECT_FALSE(trap->IsActionDoing);
  EXPECT_NEAR(WrappedZ(trap->Left), -90.0f, 0.5f);
  EXPECT_NEAR(WrappedZ(trap->Right), 90.0f, 0.5f);

  StepSeconds(1.1f);  // 1.9 s open
  EXPECT_TRUE(trap->IsOpen);
  StepSeconds(0.15f);
  EXPECT_FALSE(trap->IsOpen);
  // The floor is solid again while the flaps are still closing.
  EXPECT_TRUE(trap->IsActionDoing);
  EXPECT_TRUE(Solid(trap));
  EXPECT_FALSE(Dropping(trap));
  StepSeconds(0.8f);
  EXPECT_FALSE(trap->IsActionDoing);
  EXPECT_NEAR(WrappedZ(trap->Left), 0.0f, 0.5f);
  EXPECT_NEAR(WrappedZ(trap->Right), 0.0f, 0.5f);
}

TEST_F(DropTraps, ARequestWhileOpenRestartsTheTwoSeconds) {
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  Begin();
  trap->Open();
  StepSeconds(1.5f);
  trap->Open();
  EXPECT_FLOAT_EQ(trap->OpenCountdown, 2.0f);
  StepSeconds(1.9f);  // 3.4 s after the first request
  EXPECT_TRUE(trap->IsOpen);
  StepSeconds(0.2f);
  EXPECT_FALSE(trap->IsOpen);
}

TEST_F(DropTraps, TheGlobalFactorScalesTheFlapsButNotTheTimeOpen) {
  env->config.DropTrapTimeFactor = 2.0f;
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  Begin();
  trap->Open();
  EXPECT_FLOAT_EQ(trap->OpenTimeWithGlobalFactor, 1.5f);
  StepSeconds(1.4f);
  EXPECT_TRUE(trap->IsActionDoing);
  StepSeconds(0.2f);
  EXPECT_FALSE(trap->IsActionDoing);
  StepSeconds(0.5f);  // 2.1 s
  EXPECT_FALSE(trap->IsOpen);
}

TEST_F(DropTraps, RequestsDuringTheFlapsAreDroppedAndAnEarlyCloseWaitsForThemToEnd) {
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  trap->OpenCountdownInitValue = 0.3f;
  Begin();
  trap->Open();
  trap->Switch();  // refused: the flaps are moving
  EXPECT_TRUE(trap->IsOpen);
  StepSeconds(0.5f);
  EXPECT_TRUE(trap->IsOpen);  // the countdown ran out, but the flaps still turn
  StepSeconds(0.3f);
  EXPECT_FALSE(trap->IsOpen);
  // Open while closing: refused, and the countdown does not run while closed.
  trap->Open();
  EXPECT_FALSE(trap->IsOpen);
  StepSeconds(1.0f);
  EXPECT_FALSE(trap->IsOpen);
  trap->Close();  // already closed: nothing
  EXPECT_FALSE(trap->IsActionDoing);
}

TEST_F(DropTraps, AGuardOnTheDropSwitchOpensTheTrapdoorUnderAnotherGuardAndTheSpy) {
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  GameObject* plate = Volume("Plate", {0, 0, 20});
  plate->AddComponent<DropSwitch>()->Traps = {Ref<DropTrap>(trap), nullptr};
  Guard presser = MakeGuard("Presser");
  Guard victim = MakeGuard("Victim", {0.5f, 0, 0});
  GameObject* helper = TaggedBody("Helper", "ToolMan");
  Begin();
  PlaceSpy({-0.5f, 0, 0});
  Move(helper, {0, 0, 20});  // not a body this plate answers to
  Step(3);
  EXPECT_FALSE(trap->IsOpen);

  Move(presser.body, {0.3f, 0, 20});
  Step(1);
  EXPECT_TRUE(trap->IsOpen);
  Step(2);
  EXPECT_EQ(victim.police->State, PoliceState::Drop);
  EXPECT_EQ(spy->State, PlayerState::Drop);
  EXPECT_EQ(presser.police->State, PoliceState::Normal);

  // Held open while the guard stands there, closed 2 s after it leaves.
  StepSeconds(4.0f);
  EXPECT_TRUE(trap->IsOpen);
  Move(presser.body, {0, 0, 50});
  StepSeconds(1.9f);
  EXPECT_TRUE(trap->IsOpen);
  StepSeconds(0.2f);
  EXPECT_FALSE(trap->IsOpen);
}

TEST_F(DropTraps, ThePlatePressedWhileTheTrapdoorClosesReopensItOnceTheFlapsAreDown) {
  DropTrap* trap = Trapdoor("Door", {0, 0, 0});
  GameObject* plate = Volume("Plate", {0, 0, 20});
  plate->AddComponent<DropSwitch>()->Traps = {Ref<DropTrap>(trap)};
  Begin();
  trap->Open();
  StepSeconds(2.1f);
  ASSERT_FALSE(trap->IsOpen);
  ASSERT_TRUE(trap->IsActionDoing);
  PlaceSpy({0, 0, 20});
  Step(2);
  EXPECT_FALSE(trap->IsOpen);
  StepSeconds(0.8f);
  EXPECT_TRUE(trap->IsOpen);
}

class DropWave : public DropTraps {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) traps.push_back(Trapdoor("Door" + std::to_string(i), {3.0f * i, 0, 0}));
    wave = Make("Wave")->AddComponent<DropAutoSwitch>();
    for (DropTrap* trap : traps) wave->dropTraps.emplace_back(trap);
    wave->TrapInterval = 1.0f;
    wave->GroupInterval = 2.0f;
  }
  // Runs `seconds` frame by frame, noting (trapdoor, time since `from`) at each opening.
  void Watch(float seconds, float from) {
    std::vector<bool> was(traps.size());
    for (size_t i = 0; i < traps.size(); ++i) was[i] = traps[i]->IsOpen;
    const float end = world.time() + seconds;
    while (world.time() < end) {
      Step();
      for (size_t i = 0; i < traps.size(); ++i) {
        if (traps[i]->IsOpen && !was[i]) openings.push_back({static_cast<int>(i), world.time() - from});
        was[i] = traps[i]->IsOpen;
      }
    }
  }
  struct Opening {
    int trap;
    float at;
  };
  std::vector<DropTrap*> traps;
  DropAutoSwitch* wave = nullptr;
  std::vector<Opening> openings;
};

TEST_F(DropWave, OpensInOrderOneIntervalApartAndRepeatsAfterTheGroupInterval) {
  Begin();
  EXPECT_FLOAT_EQ(wave->WaitInterval, 1.0f);
  Watch(8.5f, world.time());
  const Opening expected[] = {{0, 1}, {1, 2}, {2, 3}, {0, 6}, {1, 7}, {2, 8}};
  ASSERT_EQ(openings.size(), std::size(expected));
  for (size_t i = 0; i < openings.size(); ++i) {
    EXPECT_EQ(openings[i].trap, expected[i].trap) << i;
    // Each opening takes the frame after the wait runs out, so the wave drifts by a frame a step.
    EXPECT_NEAR(openings[i].at, expected[i].at, 0.25f) << i;
  }
  EXPECT_EQ(wave->NextTrapIndex, 0);
}

TEST_F(DropWave, TheStartDelayComesFirstAndTheWavePausesOutsideTheRunningGame) {
  wave->StartDelay = 1.5f;
  Begin();
  const float start = world.time();
  Watch(2.7f, start);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_NEAR(openings[0].at, 2.5f, 0.1f);

  manager->SetState(GameState::Finished);
  Watch(4.0f, start);
  EXPECT_EQ(openings.size(), 1u);
  // What was open still closed on its own time.
  EXPECT_FALSE(traps[0]->IsOpen);
}

TEST_F(DropWave, AnEmptyWaveOrAnIndexPastTheRowStaysSafe) {
  wave->NextTrapIndex = 7;
  Begin();
  Watch(1.1f, world.time());
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].trap, 0);
  wave->dropTraps.clear();
  Watch(3.0f, world.time());
  EXPECT_EQ(openings.size(), 1u);
}

}  // namespace
}  // namespace tiptoe::testing
