// Infrared beams and their hold plate: who trips them, who switches them off, and how they come
// back in real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "game/mechanisms/infrared_ray_switch.h"
#include "game/mechanisms/infrared_ray_trap.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// A piston's pushing block as the plate sees it: only its registered type name matters. Whichever
// "StrikeObject" is registered first (the game's own, once it has one) is the one put on the block.
class StrikeObject : public Component {
  TIPTOE_COMPONENT(StrikeObject, Component)
};
TIPTOE_DEFINE_COMPONENT(StrikeObject) {}

// The local class is added only while the name is free, so repeated calls register nothing twice.
// The result is whatever stands under the name, which may be another class than the one above.
const TypeInfo& StrikeObjectType() {
  if (!TypeRegistry::Find("StrikeObject")) TypeRegistry::Add<StrikeObject>();
  return *TypeRegistry::Find("StrikeObject");
}

class InfraredRays : public MechanismWorld {
 protected:
  // Beams across x = 0..4 at z = 0, the plate at x = 10.
  void SetUp() override {
    GameObject* trapObject = Volume("Beams", {2, 0, 0}, {4, 2, 0.4f});
    trap = trapObject->AddComponent<InfraredRayTrap>();
    view = Make("View", trapObject);
    for (int i = 0; i < 2; ++i) {
      // Beam 0 lies at 0.3 and beam 1 at 0.3 + 0.5 = 0.8, the height the layout test expects.
      const float height = 0.3f + 0.5f * static_cast<float>(i);
      GameObject* left = Make("Left" + std::to_string(i), trapObject);
      left->transform()->set_position({0, height, 0});
      GameObject* right = Make("Right" + std::to_string(i), trapObject);
      right->transform()->set_position({4, height, 0});
      // The lines hang under the view and not directly under the trap's object, so hiding the view
      // hides both beams while the trigger volume stays active.
      auto* line = Make("Line" + std::to_string(i), view)->AddComponent<LineRenderer>();
      trap->LineRenderers.emplace_back(line);
      trap->Lefts.emplace_back(left->transform());
      trap->Rights.emplace_back(right->transform());
    }
    trap->View = view;
    plate = Volume("Plate", {10, 0, 0}, {2, 1, 2});
    animator = plate->AddComponent<Animator>();
    animator->bools = {"isON"};
    sw = plate->AddComponent<InfraredRaySwitch>();
    sw->Traps = {Ref<InfraredRayTrap>(trap)};
  }
  // Puts the body on the plate and runs four frames, so that its contact has been reported before
  // the caller checks anything. Offsets of -0.5 and 0.5 let two bodies rest side by side on the 2
  // m plate.
  void Rest(GameObject* body, float dx = 0) {
    body->transform()->set_position({10 + dx, 0, 0});
    Step(4);
  }
  // Only moves the body. The plate notices it has gone when the caller runs further frames.
  void Away(GameObject* body) { body->transform()->set_position({-20, 0, 50}); }
  // Finished alone does not tell a loss from a win, so the result is checked as well.
  bool Lost() const { return manager->gameState == GameState::Finished && !manager->gameResult; }

  InfraredRayTrap* trap = nullptr;
  GameObject* view = nullptr;
  GameObject* plate = nullptr;
  Animator* animator = nullptr;
  InfraredRaySwitch* sw = nullptr;
};

TEST_F(InfraredRays, TheBeamsAreLaidOutOnceBetweenTheirEndPoints) {
  Begin();
  auto* line = trap->LineRenderers[1].get();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(line->useWorldSpace);
  EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.1f);
  EXPECT_NEAR(Vector3::Distance(line->GetPosition(0), {0, 0.8f, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(line->GetPosition(1), {4, 0.8f, 0}), 0, 1e-5f);
  // An end point moved after the layout must not drag the beam along, so the expected position
  // below stays at 0.8.
  trap->Rights[1]->set_position({4, 3, 0});
  Step(2);
  EXPECT_NEAR(Vector3::Distance(line->GetPosition(1), {4, 0.8f, 0}), 0, 1e-5f);
}

TEST_F(InfraredRays, TheSpyWalkingIntoRunningBeamsLosesAtOnceAGuardPassesFreely) {
  Guard guard = MakeGuard("Guard");
  Begin();
  Step();  // the switch runs after the trap in a frame, so the beams show from the second frame
  EXPECT_TRUE(trap->IsRunning);
  EXPECT_TRUE(view->activeSelf());
  guard.body->transform()->set_position({1, 0, 0});
  Step(3);
  EXPECT_EQ(manager->gameState, GameState::Running);
  PlaceSpy({3, 0, 0});
  Step(4);  // an entry, then the first stay report
  EXPECT_TRUE(Lost());
  EXPECT_EQ(manager->lossCause, LossCause::Beam);
  EXPECT_EQ(LevelOutcome(world), "beam");
}

TEST_F(InfraredRays, OutsideTheRunningStateTouchingTheBeamsDoesNothing) {
  // Begin() is left out on purpose here, which keeps the game in Prepare.
  Step();  // the title screen: the level is not in play yet
  PlaceSpy({3, 0, 0});
  Step(3);
  EXPECT_EQ(manager->gameState, GameState::Prepare);
  EXPECT_EQ(LevelOutcome(world), "");
}

TEST_F(InfraredRays, TwoBodiesKeepThePlateHeldUntilTheLastLeavesAndThenTheBeamsCatchTheSpy) {
  Guard guard = MakeGuard("Guard");
  GameObject* crate = TaggedBody("Crate", "Untagged");
  Begin();
  Rest(guard.body, -0.5f);
  Rest(crate, 0.5f);
  // The two flags run opposite ways: IsOn is about the beams and turns false while the plate is
  // held, whereas the animator's isON is true while it is pressed.
  EXPECT_FALSE(sw->IsOn);
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_TRUE(animator->GetBool("isON"));
  // The trap updates before the switch, so it hides its view one frame after the switch has
  // stopped it.
  Step();
  EXPECT_FALSE(view->activeSelf());

  // The spy crosses the dead beams and stops inside their volume.
  PlaceSpy({3, 0, 0});
  Step(5);
  EXPECT_EQ(manager->gameState, GameState::Running);

  // One body leaving keeps the beams off: the other still reports staying.
  Away(guard.body);
  // A full second is twice the release delay, so the beams would be back by now if the guard's
  // leaving had started it.
  StepSeconds(1.0f);
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_EQ(manager->gameState, GameState::Running);

  Away(crate);
  // The checks at 0.4 s and 0.6 s after the last body leaves bracket the half second before the
  // beams return.
  StepSeconds(0.4f);
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_EQ(manager->gameState, GameState::Running);
  StepSeconds(0.2f);
  EXPECT_TRUE(trap->IsRunning);
  // The spy has not moved since the beams were dead, so standing inside them when they come back
  // is enough to lose.
  EXPECT_TRUE(Lost());
}

TEST_F(InfraredRays, WhileThePlayIsPausedTheBeamsReturnAfterHalfASecondOfRealTime) {
  GameObject* crate = TaggedBody("Crate", "Untagged");
  Begin();
  Rest(crate);
  ASSERT_FALSE(trap->IsRunning);
  Away(crate);
  world.set_timeScale(0.0f);  // no physics step runs, so no stay report holds the plate
  // Waiting is measured on the real clock because scaled time stands still at a time scale of 0.
  const float pausedAt = world.realtimeSinceStartup();
  while (world.realtimeSinceStartup() - pausedAt < 0.4f) world.Tick(kFrame);
  EXPECT_FALSE(trap->IsRunning);
  while (world.realtimeSinceStartup() - pausedAt < 0.6f) world.Tick(kFrame);
  EXPECT_TRUE(sw->IsOn);
  EXPECT_TRUE(trap->IsRunning);
  EXPECT_TRUE(view->activeSelf());
  EXPECT_GT(sw->TimeLastTriggerStay, 0.0f);
}

TEST_F(InfraredRays, APushingBlockSlidingOverThePlateLeavesTheBeamsOn) {
  GameObject* block = TaggedBody("Block", "Untagged", {7, 0, 0});
  block->AddComponent(StrikeObjectType());
  Begin();
  for (int i = 0; i < 60; ++i) {  // 6 m in one second, across the whole plate
    // The block's centre is over the plate, x = 9 to 11, from about frame 20 to frame 40, and it
    // ends at 7 + 5.9 = 12.9.
    block->transform()->set_position({7 + 0.1f * static_cast<float>(i), 0, 0});
    Step();
    // Checked on each frame, so that even a brief switch-off during the crossing fails the test.
    ASSERT_TRUE(trap->IsRunning) << "frame " << i;
  }
  EXPECT_TRUE(sw->IsOn);
}

TEST_F(InfraredRays, ATrapWithoutSwitchKeepsTheStateTheLevelGivesIt) {
  // With the link in place the free plate would turn the beams on and override the false set
  // below.
  sw->Traps.clear();
  trap->IsRunning = false;
  Begin();
  Step(3);
  EXPECT_FALSE(view->activeSelf());
  PlaceSpy({3, 0, 0});
  Step(3);
  EXPECT_EQ(manager->gameState, GameState::Running);
}

// Asks a single part for its faults, unlike CheckLoadedScene. The world is passed along because a
// trap's report depends on the switches elsewhere that drive it.
std::vector<std::string> WiringOf(const World& world, const WiringCheck& part) {
  std::vector<std::string> problems;
  part.CheckWiring(world, problems);
  return problems;
}

TEST_F(InfraredRays, TheCheckerNamesWhatADesignerGotWrong) {
  EXPECT_TRUE(WiringOf(world, *trap).empty());
  EXPECT_TRUE(WiringOf(world, *sw).empty());

  // A list holding just an unset reference counts as empty. It also leaves the trap without a
  // driver, which causes the third line of the trap's report.
  sw->Traps = {Ref<InfraredRayTrap>()};
  // One right end remains for two lines, and beams are counted from 0, so the report names beam 1.
  trap->Rights.pop_back();
  trap->View = nullptr;
  EXPECT_EQ(WiringOf(world, *sw),
            (std::vector<std::string>{"InfraredRaySwitch: Traps is empty, so the plate switches nothing"}));
  EXPECT_EQ(WiringOf(world, *trap),
            (std::vector<std::string>{
                "InfraredRayTrap: beam 1 has no entry in Rights",
                "InfraredRayTrap: View is not set, so the beams show whether or not they run",
                "InfraredRayTrap: IsRunning is false and no InfraredRaySwitch drives it, so it never runs"}));
  // A trap that runs from the start needs no switch, so three faults drop to two.
  trap->IsRunning = true;
  EXPECT_EQ(WiringOf(world, *trap).size(), 2u);

  sw->Traps = {Ref<InfraredRayTrap>(trap)};
  Volume("SecondPlate", {12, 0, 0})->AddComponent<InfraredRaySwitch>()->Traps = {Ref<InfraredRayTrap>(trap)};
  // The earlier faults for Rights and View are still there, so only the last line is compared.
  EXPECT_EQ(WiringOf(world, *trap).back(),
            "InfraredRayTrap: 2 InfraredRaySwitch plates drive it; only one can, the others are overruled every frame");

  GameObject* bare = Make("Bare");
  auto* lonely = bare->AddComponent<InfraredRayTrap>();
  // Set so that the "never runs" line stays out and just the three missing parts are reported.
  lonely->IsRunning = true;
  EXPECT_EQ(WiringOf(world, *lonely),
            (std::vector<std::string>{"InfraredRayTrap: no trigger collider on its object, so the beams catch nobody",
                                      "InfraredRayTrap: LineRenderers is empty, so no beam is seen",
                                      "InfraredRayTrap: View is not set, so the beams show whether or not they run"}));
}

}  // namespace
}  // namespace tiptoe::testing
