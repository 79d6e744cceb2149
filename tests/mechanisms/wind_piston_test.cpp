// Fans and their plates, pistons, their strike objects and their plates, on small scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/mechanisms/scale_trap.h"
#include "game/mechanisms/scale_trap_switch.h"
#include "game/mechanisms/strike_object.h"
#include "game/mechanisms/wind.h"
#include "game/mechanisms/wind_switch.h"
#include "game/mechanisms/wind_trap.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Checks each axis on its own, so a failure names every component that is off. The checks are
// non-fatal, and the calling test carries on after a mismatch.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Fixture for fan scenes. Tests wire objects first, call Begin() and then step frames; a few call
// the wind's exit callback by hand to reach a state without waiting for physics.
class Fans : public MechanismWorld {
 protected:
  // Plain pointers into the scene: the trap sits on the fan's root, the wind on the volume below
  // the holder, and the rotor is a sibling of the holder.
  struct Fan {
    WindTrap* trap;
    Wind* wind;
    GameObject* rotor;
  };
  // A fan as levels build it: the rotor, the holder object and the volume on the holder's child,
  // blowing towards +x by `reach` metres from the volume's origin.
  Fan MakeFan(const std::string& name, Vector3 at, bool running = true, float reach = 1.0f) {
    GameObject* root = Make(name);
    root->transform()->set_position(at);
    GameObject* rotor = Make(name + "Rotor", root);
    GameObject* holder = Make(name + "Stream", root);
    GameObject* volume = Make(name + "Volume", holder);
    auto* box = volume->AddComponent<BoxCollider>();
    // The box reaches 2 m either way along x and z from the volume's origin, and 1 m up and down.
    // Tests place bodies against these edges.
    box->size = {4, 2, 4};
    box->isTrigger = true;
    GameObject* downwind = Make(name + "Downwind", volume);
    // The offset's length matters as well as its direction: it scales the push, and a negative
    // `reach` turns the wind towards -x.
    downwind->transform()->set_localPosition({reach, 0, 0});
    auto* wind = volume->AddComponent<Wind>();
    wind->WindDirection = downwind->transform();
    wind->TheEnvConfig = env;
    auto* trap = root->AddComponent<WindTrap>();
    trap->Fengshan = rotor->transform();
    // The trap gets the holder, not the volume. Switching the fan off deactivates the holder,
    // which takes the volume below it out of play as well.
    trap->Wind = holder;
    trap->IsRunning = running;
    return {trap, wind, rotor};
  }
  // A guard whose body the wind can drive: a free body without gravity.
  Guard MakeFreeGuard(const std::string& name, Vector3 at) {
    Guard guard = MakeGuard(name, at);
    Rigidbody* body = guard.body->GetComponent<Rigidbody>();
    // A kinematic body ignores velocity, so this must be off for the wind to move the guard.
    // Gravity goes too, leaving the wind and the guard's own walk as the motion to measure.
    body->isKinematic = false;
    body->useGravity = false;
    return guard;
  }
};

TEST_F(Fans, TheSpyGetsThreeEighthsOfThePushAGuardAndAPlainBodyTheFullPushScaledByTheTuning) {
  // With Force 5 below, each metre of reach is worth 5 * 2 = 10, so a reach of 3 gives the full
  // push of 30.
  env->config.WindEffectFactor = 2.0f;
  Fan fan = MakeFan("Fan", {0, 0, 0}, true, 3.0f);
  fan.wind->Force = 5.0f;
  Guard guard = MakeFreeGuard("Guard", {0.5f, 0, 0.5f});
  GameObject* crate = Make("Crate");
  // The crate spans -0.7 to -0.3 on x and z, on the opposite side of the spy from the guard, so
  // all three stand in the volume at once.
  crate->transform()->set_position({-0.5f, 0, -0.5f});
  crate->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  auto* crateBody = crate->AddComponent<Rigidbody>();
  crateBody->useGravity = false;
  PlaceSpy({0, 0, 0});
  Begin();
  Step(2);
  // Direction is the whole offset to the downwind point, not a unit vector; the pushes below
  // depend on that length.
  ExpectNear(fan.wind->Direction, {3, 0, 0});
  ASSERT_EQ(spy->WindEffects.size(), 1u);
  // 30 * 0.375 = 11.25 for the spy, against 30 for the guard.
  ExpectNear(spy->WindEffects[0].velocity, {3 * 10 * 0.375f, 0, 0});
  ASSERT_EQ(guard.police->WindEffects.size(), 1u);
  ExpectNear(guard.police->WindEffects[0].vec, {30, 0, 0});
  EXPECT_TRUE(guard.police->IsInWind);
  // The crate keeps no list of winds, so its push is read from the simulated velocity, with a
  // wider margin than the recorded vectors need.
  EXPECT_NEAR(crateBody->velocity().x, 30, 0.5f);
  EXPECT_NEAR(crateBody->velocity().z, 0, 1e-3f);
}

TEST_F(Fans, TwiceTheDistanceToTheDownwindPointPushesTwiceAsHard) {
  Fan near = MakeFan("Near", {0, 0, 0}, true, 1.0f);
  // 20 m along z keeps the two 4 m boxes apart, so each guard feels one fan. Force and tuning stay
  // at their defaults because only the ratio of the pushes is checked.
  Fan far = MakeFan("Far", {0, 0, 20}, true, 2.0f);
  Guard a = MakeGuard("A", {0, 0, 0});
  Guard b = MakeGuard("B", {0, 0, 20});
  Begin();
  Step(2);
  ASSERT_EQ(a.police->WindEffects.size(), 1u);
  ASSERT_EQ(b.police->WindEffects.size(), 1u);
  // An effect is identified by the volume's object, not by the fan's root.
  EXPECT_EQ(a.police->WindEffects[0].wind.get(), near.wind->gameObject());
  ExpectNear(b.police->WindEffects[0].vec, a.police->WindEffects[0].vec * 2.0f);
  (void)far;
}

TEST_F(Fans, TwoWindsOnOneGuardAndOneLeavingKeepsTheOtherBlowing) {
  // West's box covers x from -3 to 1 and East's from -1 to 3. The guard at 0 is in both; at 1.5,
  // later on, its centre is in East's alone.
  Fan west = MakeFan("West", {-1, 0, 0});
  Fan east = MakeFan("East", {1, 0, 0});
  Guard guard = MakeGuard("Guard", {0, 0, 0});
  Begin();
  Step(2);
  ASSERT_EQ(guard.police->WindEffects.size(), 2u);

  // Leaving one volume clears the flag at once and drops that wind alone.
  west.wind->OnTriggerExit(ColliderOf(guard.body));
  // The flag drops although East's entry is still listed, so IsInWind can briefly be false while
  // WindEffects is not empty.
  EXPECT_FALSE(guard.police->IsInWind);
  ASSERT_EQ(guard.police->WindEffects.size(), 1u);
  EXPECT_EQ(guard.police->WindEffects[0].wind.get(), east.wind->gameObject());
  // The other wind's next stay report holds the guard again.
  guard.body->transform()->set_position({1.5f, 0, 0});
  // The move takes the guard out of West's box for real. The exit above was only a direct call,
  // and while the guard still overlapped West that wind could register again.
  Step(2);
  EXPECT_TRUE(guard.police->IsInWind);
  EXPECT_EQ(guard.police->WindEffects.size(), 1u);

  // Out of both: free to patrol.
  guard.body->transform()->set_position({0, 0, 40});
  Step(2);
  EXPECT_FALSE(guard.police->IsInWind);
  EXPECT_TRUE(guard.police->WindEffects.empty());
}

TEST_F(Fans, ASwitchedOffFanStopsCountingWithoutAnExitAndCountsAgainWhenBackOn) {
  Fan fan = MakeFan("Fan", {0, 0, 0});
  Guard guard = MakeGuard("Guard", {0, 0, 0});
  PlaceSpy({0.5f, 0, 0.5f});
  Begin();
  Step(2);
  ASSERT_TRUE(guard.police->IsInWind);
  ASSERT_GT(spy->VelocityByWind().x, 0);

  fan.trap->Switch();
  // Switch() acts at once: both the flag and the holder have changed before any frame runs.
  EXPECT_FALSE(fan.trap->IsRunning);
  EXPECT_FALSE(fan.trap->Wind->activeSelf());
  Step(2);
  // The registrations stay behind but blow nothing: the guard walks again on its next frame.
  EXPECT_EQ(guard.police->WindEffects.size(), 1u);
  EXPECT_FALSE(guard.police->IsInWind);
  // The spy's total also leaves out winds whose volume is inactive, so an entry left behind adds
  // nothing.
  ExpectNear(spy->VelocityByWind(), {0, 0, 0});

  fan.trap->Switch();
  Step(4);
  EXPECT_TRUE(guard.police->IsInWind);
  EXPECT_GT(spy->VelocityByWind().x, 0);
}

TEST_F(Fans, AWalkingGuardDriftsDownwindAndWalksOnOnceTheFanIsSwitchedOff) {
  // The fan blows towards -x, against the guard's way to its point at +x.
  Fan fan = MakeFan("Fan", {0, 0, 0}, true, -1.0f);
  fan.wind->Force = 2.0f;
  Guard guard = MakeFreeGuard("Guard", {0, 0, 0});
  GameObject* point = Make("Point");
  point->transform()->set_position({30, 0, 0});
  guard.police->Path = {point->transform()};
  guard.police->MoveMode = MoveStyle::Dest;
  guard.police->MoveSystem = ActionSystem::Physic;
  guard.police->MoveSpeed = 1.0f;
  Begin();
  // Half a second moves the guard clearly downwind yet leaves it inside the volume, as the flag
  // check after it requires.
  StepSeconds(0.5f);
  EXPECT_TRUE(guard.police->IsInWind);
  const float downwind = guard.body->transform()->position().x;
  EXPECT_LT(downwind, -0.5f);

  fan.trap->Switch();
  Step(2);
  EXPECT_FALSE(guard.police->IsInWind);
  StepSeconds(0.5f);
  // Measured from where the wind had carried the guard, not from its start, so this shows the walk
  // towards +x has resumed.
  EXPECT_GT(guard.body->transform()->position().x, downwind + 0.5f);
}

TEST_F(Fans, AFanThatStartsStoppedPushesNothingAndItsRotorStands) {
  Fan fan = MakeFan("Fan", {0, 0, 0}, false);
  Guard guard = MakeGuard("Guard", {0, 0, 0});
  PlaceSpy({0.5f, 0, 0.5f});
  Begin();
  // Taken after Begin() so that start-up cannot count as turning. A turn about x would show in the
  // x and w components, the two compared below.
  const Quaternion rest = fan.rotor->transform()->localRotation();
  Step(10);
  EXPECT_FALSE(guard.police->IsInWind);
  EXPECT_TRUE(guard.police->WindEffects.empty());
  EXPECT_TRUE(spy->WindEffects.empty());
  const Quaternion now = fan.rotor->transform()->localRotation();
  EXPECT_NEAR(now.x, rest.x, 1e-4f);
  EXPECT_NEAR(now.w, rest.w, 1e-4f);

  // Switched on, the rotor turns about its own x axis.
  fan.trap->Switch();
  StepSeconds(0.125f);
  // A quarter turn in 0.125 s means 720 degrees a second. The 8 degree margin allows for time
  // advancing in whole frames.
  EXPECT_NEAR(fan.rotor->transform()->localEulerAngles().x, 90, 8);
  EXPECT_TRUE(guard.police->IsInWind);
}

TEST_F(Fans, OutsideRunningTheWindPushesNothingButExitsAreStillRecorded) {
  Fan fan = MakeFan("Fan", {0, 0, 0});
  Guard guard = MakeGuard("Guard", {0, 0, 0});
  Begin();
  Step(2);
  ASSERT_EQ(guard.police->WindEffects.size(), 1u);
  manager->SetState(GameState::Finished);
  // The spy arrives only after play has ended, so any effect on its list would have been added
  // outside Running.
  PlaceSpy({0.5f, 0, 0.5f});
  Step(2);
  EXPECT_TRUE(spy->WindEffects.empty());
  // The guard still stands in the volume; the direct call shows that removing an effect does not
  // depend on the game state, while adding one does.
  fan.wind->OnTriggerExit(ColliderOf(guard.body));
  EXPECT_TRUE(guard.police->WindEffects.empty());
  EXPECT_FALSE(guard.police->IsInWind);
}

TEST_F(Fans, TwoBodiesSteppingOnTheSwitchOneAfterTheOtherSwitchTheFansOnAndOffAgain) {
  // One fan starts off and the other on, which proves the switch flips each fan instead of setting
  // them all to one state.
  Fan a = MakeFan("A", {0, 0, 20}, false);
  Fan b = MakeFan("B", {0, 0, 30}, true);
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* sw = plate->AddComponent<WindSwitch>();
  sw->Traps = {Ref<WindTrap>(a.trap), Ref<WindTrap>(b.trap)};
  Guard guard = MakeGuard("Guard");
  GameObject* helper = TaggedBody("Helper", "ToolMan", {0, 0, 0});  // not a body that presses it
  Begin();
  Step(2);
  EXPECT_FALSE(a.trap->IsRunning);
  // The spy stays on the plate for both frames, yet the fans flip once: arriving presses the
  // plate, standing on it does not.
  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_TRUE(a.trap->IsRunning);
  EXPECT_FALSE(b.trap->IsRunning);
  // The spy has not left. A second body's arrival is a press of its own, so both fans return to
  // their starting states.
  guard.body->transform()->set_position({0.3f, 0, 0});
  Step(2);
  EXPECT_FALSE(a.trap->IsRunning);
  EXPECT_TRUE(b.trap->IsRunning);
  (void)helper;
}

TEST_F(Fans, WiringFaultsNameTheMissingPart) {
  Fan good = MakeFan("Good", {0, 0, 0});
  GameObject* bare = Make("Bare");
  auto* lonely = bare->AddComponent<WindTrap>();
  lonely->Wind = Make("Empty", bare);
  GameObject* plate = Volume("Plate", {0, 0, 10});
  auto* sw = plate->AddComponent<WindSwitch>();
  // A list holding only a null entry is reported as empty, so the check looks at the entries and
  // not just the list's length.
  sw->Traps = {nullptr};
  Fan noTrigger = MakeFan("Still", {0, 0, 30});
  noTrigger.wind->GetComponent<BoxCollider>()->isTrigger = false;
  EXPECT_TRUE(Faults(*good.trap).empty());
  EXPECT_TRUE(Faults(*good.wind).empty());
  // ElementsAre requires exactly these messages in this order, so an extra fault fails the test
  // too. Begin() is never called: the faults are found from the wiring alone.
  EXPECT_THAT(Faults(*lonely),
              ::testing::ElementsAre("WindTrap: Fengshan is not set, so nothing shows the fan running",
                                     "WindTrap: no Wind volume on a child of Empty, so the fan pushes nothing"));
  EXPECT_THAT(Faults(*sw), ::testing::ElementsAre("WindSwitch: Traps is empty, so the switch fires nothing"));
  // Every plate inherits the need for a trigger volume from the switch pattern.
  auto* floorless = Make("Floorless")->AddComponent<WindSwitch>();
  floorless->Traps = {Ref<WindTrap>(good.trap)};
  EXPECT_THAT(Faults(*floorless),
              ::testing::ElementsAre("WindSwitch: no trigger collider on its object, so nobody can press it"));
  EXPECT_THAT(Faults(*noTrigger.wind),
              ::testing::ElementsAre("Wind: no trigger collider on its object, so the wind reaches nobody"));
}

// Fixture for piston scenes. The trap on the root drives two siblings under the housing, block and
// rod, so stretching the rod does not scale the block. Tests set the trap's values before Begin().
class Pistons : public MechanismWorld {
 protected:
  // A piston pointing along +x whose housing shrinks local units to centimetres, so a full push
  // carries the block 1 m out.
  void SetUp() override {
    GameObject* root = Make("Piston");
    root->transform()->set_position({0, 0, 0});
    GameObject* housing = Make("Housing", root);
    housing->transform()->set_localScale({0.01f, 1, 1});
    view = Make("Rod", housing);
    block = Make("Block", housing);
    auto* box = block->AddComponent<BoxCollider>();
    // In local units: 20 * 0.01 = 0.2 m along x, so the resting block's front face is 0.1 m from
    // the piston's origin.
    box->size = {20, 1, 1};
    auto* body = block->AddComponent<Rigidbody>();
    body->isKinematic = true;
    strike = block->AddComponent<StrikeObject>();
    trap = root->AddComponent<ScaleTrap>();
    trap->Rig = block;
    trap->View = view;
    trap->StrikeObjects = {Ref<StrikeObject>(strike)};
  }
  // In the housing's units, where 50 means 0.5 m in the world.
  float BlockX() const { return block->transform()->localPosition().x; }

  GameObject* view = nullptr;
  GameObject* block = nullptr;
  StrikeObject* strike = nullptr;
  ScaleTrap* trap = nullptr;
};

TEST_F(Pistons, HalfTravelMovesTheBlockFiftyUnitsAndStretchesTheRodThenBothReturn) {
  trap->MoveValue = 50;
  trap->ScaleTimeAdjust = 0.5f;
  Begin();
  EXPECT_FLOAT_EQ(trap->ScaleTime, 0.5f);
  trap->StartScale();
  EXPECT_TRUE(trap->IsRunning);
  EXPECT_TRUE(strike->IsTrapRunning);
  // The turning point, sampled frame by frame: the out phase ends on the targets exactly.
  float peak = 0, stretch = 0, shift = 0;
  for (int frame = 0; frame < 45; ++frame) {
    Step();
    // The rod is read in the same frame as the block's furthest point, so the three peak values
    // belong together. The strict comparison keeps the first such frame.
    if (BlockX() > peak) {
      peak = BlockX();
      stretch = view->transform()->localScale().x;
      shift = view->transform()->localPosition().x;
    }
  }
  EXPECT_NEAR(peak, 50, 0.5f);
  EXPECT_NEAR(stretch, 75, 0.75f);
  EXPECT_NEAR(shift, -7.5f, 0.1f);
  // The run covers both phases: the trap still counts as running while the block travels back.
  EXPECT_TRUE(trap->IsRunning);
  StepSeconds(0.3f);
  EXPECT_NEAR(BlockX(), 0, 1e-3f);
  ExpectNear(view->transform()->localScale(), {1, 1, 1});
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_FALSE(strike->IsTrapRunning);
}

// The timing exposes a restart. The block is still out 1.6 s after the first press, but the last
// check of this push comes only about 1.5 s after the second. A push restarted by the helper would
// still be out then.
TEST_F(Pistons, APlatePressedWhilePushingDoesNotRestartItButAfterTheEndStartsANewPush) {
  GameObject* plate = Volume("Plate", {0, 0, -10});
  auto* sw = plate->AddComponent<ScaleTrapSwitch>();
  sw->Trap = trap;
  GameObject* helper = TaggedBody("Helper", "ToolMan");
  Begin();
  PlaceSpy({0, 0, -10});
  Step(2);
  ASSERT_TRUE(trap->IsRunning);
  StepSeconds(0.6f);
  const float outAt = BlockX();
  helper->transform()->set_position({0.5f, 0, -10});
  Step(2);
  // Still on the first push's way: further out, not back at the start.
  EXPECT_GT(BlockX(), outAt);
  StepSeconds(1.0f);
  EXPECT_GT(BlockX(), 0.0f);
  StepSeconds(0.5f);
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_NEAR(BlockX(), 0, 1e-3f);

  // Both bodies must leave the plate first, so that the spy's return is a new arrival and not a
  // continued stay.
  PlaceSpy({0, 0, -50});
  helper->transform()->set_position({0, 0, 50});
  Step(2);
  PlaceSpy({0, 0, -10});
  Step(2);
  EXPECT_TRUE(trap->IsRunning);
}

TEST_F(Pistons, TheRunningBlockStrikesAGuardItRunsInto) {
  // The block's face starts at 0.1 m and a full push moves it 1 m, to 1.1 m, so it must run into a
  // guard at 0.8 m.
  Guard guard = MakeGuard("Guard", {0.8f, 0, 0});
  Rigidbody* body = guard.body->GetComponent<Rigidbody>();
  // The block is kinematic and does not yield, so the guard's body has to be the one that gives
  // way.
  body->isKinematic = false;
  body->useGravity = false;
  Begin();
  trap->StartScale();
  StepSeconds(1.0f);
  EXPECT_EQ(guard.police->State, PoliceState::Strike);
  // The strike lasts its second, then the guard is back to its patrol.
  StepSeconds(1.2f);
  EXPECT_EQ(guard.police->State, PoliceState::Normal);
}

TEST_F(Pistons, TheRunningBlockCarriesTheSpyWhoGetsTheJoystickBackWhenContactEnds) {
  PlaceSpy({0.75f, 0, 0});
  Begin();
  ASSERT_TRUE(joy->running);
  trap->StartScale();
  bool held = false;
  // Stops at the first frame in which the joystick is off, so the effect count below is read while
  // the block is in contact. After 40 frames without contact the check on `held` fails.
  for (int frame = 0; frame < 40 && !held; ++frame) {
    Step();
    held = !joy->running;
  }
  EXPECT_TRUE(held);
  EXPECT_EQ(spy->StrikeObjectsEffects.size(), 1u);
  StepSeconds(2.0f);
  EXPECT_FALSE(trap->IsRunning);
  // The spy started at 0.75, so this shows it was moved along and not just held in place.
  EXPECT_GT(spyObject->transform()->position().x, 0.8f);
  EXPECT_TRUE(joy->running);
  EXPECT_TRUE(spy->StrikeObjectsEffects.empty());
}

TEST_F(Pistons, AStrikeObjectCarriesAGuardLeavingContactWhetherOrNotItsPistonPushes) {
  trap->KeepSpeedCountdownOnExit = 0.5f;
  trap->KeepSpeedValue = {3, 0, 0};
  Guard guard = MakeGuard("Guard", {0.3f, 0, 0});
  Begin();
  // The trap hands its two keep-speed values to its strike object during Begin(), so they must be
  // set before it.
  EXPECT_FLOAT_EQ(strike->KeepSpeedCountdown, 0.5f);
  ExpectNear(strike->KeepSpeedValue, {3, 0, 0});

  // Built by hand so that contact can begin and end without a frame passing; the countdown can
  // then be compared with its full 0.5.
  Collision contact;
  contact.collider = ColliderOf(guard.body);
  contact.gameObject = guard.body;
  contact.rigidbody = guard.body->GetComponent<Rigidbody>();
  // Idle: the touch strikes nobody, but the guard is still carried when contact ends.
  strike->OnCollisionEnter(contact);
  EXPECT_EQ(guard.police->State, PoliceState::Normal);
  strike->OnCollisionExit(contact);
  EXPECT_FLOAT_EQ(guard.police->KeepSpeedCountdown, 0.5f);
  ExpectNear(guard.police->KeepSpeedValue, {3, 0, 0});

  // Running: struck on contact and carried after.
  guard.police->KeepSpeed(-1, {});
  // The strike object knows of the push as soon as StartScale() returns, so no step is needed
  // before the contact. The reset just above keeps the first carry's 0.5 from satisfying the last
  // check.
  trap->StartScale();
  strike->OnCollisionEnter(contact);
  EXPECT_EQ(guard.police->State, PoliceState::Strike);
  strike->OnCollisionExit(contact);
  EXPECT_FLOAT_EQ(guard.police->KeepSpeedCountdown, 0.5f);
}

TEST_F(Pistons, AShockedGuardIsNotStruckAndTheSpyIsHeldOnlyWhileTheBlockRuns) {
  Guard guard = MakeGuard("Guard");
  Begin();
  trap->StartScale();
  // Shock outranks a strike: contact with the running block leaves the guard's state as it was.
  guard.police->ChangeState(PoliceState::Shock);
  Collision withGuard;
  withGuard.collider = ColliderOf(guard.body);
  withGuard.gameObject = guard.body;
  strike->OnCollisionEnter(withGuard);
  EXPECT_EQ(guard.police->State, PoliceState::Shock);

  Collision withSpy;
  withSpy.collider = spyCollider;
  withSpy.gameObject = spyObject;
  strike->OnCollisionEnter(withSpy);
  // The joystick goes off and comes back inside the contact callbacks themselves, without waiting
  // for a frame.
  EXPECT_FALSE(joy->running);
  strike->OnCollisionExit(withSpy);
  EXPECT_TRUE(joy->running);
}

TEST_F(Pistons, WiringFaultsNameTheMissingPart) {
  EXPECT_TRUE(Faults(*trap).empty());
  // As with the fan plate's list, a lone null entry counts as no entry.
  trap->StrikeObjects = {nullptr};
  EXPECT_THAT(Faults(*trap),
              ::testing::ElementsAre("ScaleTrap: StrikeObjects is empty, so the piston strikes nothing"));
  auto* sw = Volume("Plate", {0, 0, 10})->AddComponent<ScaleTrapSwitch>();
  EXPECT_THAT(Faults(*sw),
              ::testing::ElementsAre("ScaleTrapSwitch: Trap and Traps are empty, so the switch fires nothing"));
  // Either Trap or Traps is enough: filling the list clears the fault although Trap stays unset.
  sw->Traps = {Ref<ScaleTrap>(trap)};
  EXPECT_TRUE(Faults(*sw).empty());
}

}  // namespace
}  // namespace tiptoe::testing
