// The pressure plate shared by every trap switch, its hold variant, and the switch doors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/animator.h"
#include "game/mechanisms/door_switch.h"
#include "game/mechanisms/switch_door.h"
#include "game/mechanisms/trap_switch.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {

// A toggling switch as the electric and wind switches are: it flips its lamps on every entry.
class ToggleSwitch : public TrapSwitch {
  TIPTOE_COMPONENT(ToggleSwitch, TrapSwitch)

 public:
  ToggleSwitch() : TrapSwitch({"Player", "ToolMan"}) {}
  Ref<GameObject> Trap;
  std::vector<Ref<GameObject>> Traps;
  std::vector<std::string> fired;
  // Lets one class cover both kinds of switch: false fires on entry alone, true also fires on the
  // stay reports that follow.
  bool fireOnStay = false;

 protected:
  // Logs the body before flipping the lamps, so a test can check who fired and in what order. The
  // flip inverts the state of one lamp at a time, so lamps that start in different states stay
  // opposite.
  void Fire(GameObject& body) override {
    fired.push_back(body.name());
    ForEachTarget(Trap, Traps, [](GameObject& lamp) { lamp.SetActive(!lamp.activeSelf()); });
  }
  bool FiresOnStay() const override { return fireOnStay; }
};
TIPTOE_DEFINE_COMPONENT(ToggleSwitch) {}

// A hold switch that records what it was told.
class ReleaseProbe : public HoldSwitch {
  TIPTOE_COMPONENT(ReleaseProbe, HoldSwitch)

 public:
  bool released = false;

 protected:
  // Keeps just the latest value. As released starts out false, reading true after Begin proves
  // that the switch has already reported itself released with nobody on it.
  void WhileHeld(bool isReleased) override { released = isReleased; }
};
TIPTOE_DEFINE_COMPONENT(ReleaseProbe) {}

namespace {

using Switches = MechanismWorld;

Animator* AddPlateAnimator(GameObject* plate) {
  auto* animator = plate->AddComponent<Animator>();
  animator->bools = {"isON"};
  return animator;
}

TEST_F(Switches, TwoBodiesEnteringOneAfterTheOtherToggleTheTrapsOnAndOffAgain) {
  // Four metres wide, so the spy at x -1 and the helper at x 1 stand on it together and the second
  // entry comes while the first body is still there.
  GameObject* plate = Volume("Plate", {0, 0, 0}, {4, 1, 4});
  auto* animator = AddPlateAnimator(plate);
  auto* sw = plate->AddComponent<ToggleSwitch>();
  GameObject* single = Make("Single");
  GameObject* listed = Make("Listed");
  sw->Trap = single;
  // The empty entry checks that the walk over the targets gets past a null reference and still
  // reaches the others.
  sw->Traps = {Ref<GameObject>(listed), nullptr};
  GameObject* helper = TaggedBody("Helper", "ToolMan");
  Begin();

  PlaceSpy({-1, 0, 0});
  Step(2);
  EXPECT_FALSE(single->activeSelf());
  EXPECT_FALSE(listed->activeSelf());
  EXPECT_TRUE(animator->GetBool("isON"));

  helper->transform()->set_position({1, 0, 0});
  Step(2);
  EXPECT_TRUE(single->activeSelf());
  EXPECT_TRUE(listed->activeSelf());
  EXPECT_EQ(sw->fired, (std::vector<std::string>{"Spy", "Helper"}));

  // The plate does not count bodies: one leaving shows it released until the other's next stay.
  sw->OnTriggerExit(ColliderOf(helper));
  EXPECT_FALSE(animator->GetBool("isON"));
  sw->OnTriggerStay(spyCollider);
  EXPECT_TRUE(animator->GetBool("isON"));
  // The stay pressed the plate again without firing, because fireOnStay is false here: the log
  // still holds the two entries.
  EXPECT_EQ(sw->fired.size(), 2u);
}

TEST_F(Switches, BodiesWithoutAnAcceptedTagNeitherFireNorPress) {
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* animator = AddPlateAnimator(plate);
  auto* sw = plate->AddComponent<ToggleSwitch>();
  Guard guard = MakeGuard("Guard");
  GameObject* piece = TaggedBody("Piece", "Fragment");
  Begin();
  // Both bodies are put right on the plate, so the empty log comes from their tags and not from a
  // missed overlap.
  guard.body->transform()->set_position({0, 0, 0});
  piece->transform()->set_position({0.2f, 0, 0});
  Step(3);
  EXPECT_TRUE(sw->fired.empty());
  EXPECT_FALSE(animator->GetBool("isON"));
}

TEST_F(Switches, APlateWithoutAnimatorStillFiresAndASwitchMayFireOnEveryStay) {
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* sw = plate->AddComponent<ToggleSwitch>();
  sw->fireOnStay = true;
  Begin();
  PlaceSpy({0, 0, 0});
  Step(4);
  // One entry and at least two stays have to fall within the four steps.
  EXPECT_GE(sw->fired.size(), 3u);
}

TEST_F(Switches, HoldSwitchIsReleasedHalfASecondOfRealTimeAfterTheLastStay) {
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* probe = plate->AddComponent<ReleaseProbe>();
  Begin();
  EXPECT_TRUE(probe->released);
  PlaceSpy({0, 0, 0});
  Step(3);
  EXPECT_FALSE(probe->released);
  PlaceSpy({0, 0, -50});
  // The half second runs from the last stay, just before the spy was moved away: 0.45 s is still
  // held, and the further 0.1 s makes 0.55 s, past the limit.
  StepSeconds(0.45f);
  EXPECT_FALSE(probe->released);
  StepSeconds(0.1f);
  EXPECT_TRUE(probe->released);
}

TEST_F(Switches, HoldSwitchCountsRealTimeNotScaledTime) {
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* probe = plate->AddComponent<ReleaseProbe>();
  Begin();
  PlaceSpy({0, 0, 0});
  Step(3);
  PlaceSpy({0, 0, -50});
  Step(1);
  world.set_timeScale(0.0f);  // a frozen game: no physics step, real time goes on
  // Ticks the world directly with the real frame length. The 40 frames together have to span more
  // than the half second of the hold.
  for (int i = 0; i < 40; ++i) world.Tick(kFrame);
  EXPECT_TRUE(probe->released);
}

// Brings the angle into 0 to 360 so that equal headings compare equal: -90 becomes 270 and 360
// becomes 0. The single added turn covers inputs down to -360.
float Yaw(GameObject* door) {
  float y = door->transform()->eulerAngles().y;
  return std::fmod(y + 360.0f, 360.0f);
}

// A door with the angles 0 and 90 and one plate that switches it. The door starts at 45, which is
// neither of them, so even the first turn to 0 is a visible change.
class SwitchDoors : public MechanismWorld {
 protected:
  void SetUp() override {
    door = Make("Door")->AddComponent<SwitchDoor>();
    door->ValueSet = {0, 90};
    door->transform()->set_eulerAngles({0, 45, 0});
    GameObject* plate = Volume("DoorPlate", {0, 0, 0});
    animator = AddPlateAnimator(plate);
    plate->AddComponent<DoorSwitch>()->Doors = {Ref<SwitchDoor>(door)};
  }
  void StepOn(GameObject* body) {
    body->transform()->set_position({0, 0, 0});
    Step(2);
  }
  void StepOff(GameObject* body) {
    body->transform()->set_position({0, 0, 50});
    Step(2);
  }
  SwitchDoor* door = nullptr;
  Animator* animator = nullptr;
};

TEST_F(SwitchDoors, EachPressTurnsTheDoorToTheNextAngleInACycle) {
  GameObject* helper = TaggedBody("Helper", "ToolMan");
  Begin();
  // SwitchIndex names the angle the next press will use. It goes 0, 1, 0, 1 over the three
  // presses, which gives the angles 0, 90, 0 and leaves 1 at the end.
  const float expected[] = {0, 90, 0};
  for (float angle : expected) {
    StepOn(helper);
    EXPECT_TRUE(door->IsSwitching);
    EXPECT_TRUE(animator->GetBool("isON"));
    StepSeconds(0.6f);
    EXPECT_FALSE(door->IsSwitching);
    EXPECT_NEAR(Yaw(door->gameObject()), angle, 0.01f);
    // The body has to leave before the next round, since a press comes from an entry and not from
    // standing on the plate.
    StepOff(helper);
    EXPECT_FALSE(animator->GetBool("isON"));
  }
  EXPECT_EQ(door->SwitchIndex, 1);
}

TEST_F(SwitchDoors, ASecondBodyWithinTheTurnIsIgnored) {
  Guard guard = MakeGuard("Guard");
  Begin();
  StepOn(spyObject);
  StepSeconds(0.2f);
  StepOn(guard.body);
  StepSeconds(0.6f);
  // A second accepted press would have sent the door on to 90 and wrapped SwitchIndex back to 0.
  EXPECT_NEAR(Yaw(door->gameObject()), 0, 0.01f);
  EXPECT_EQ(door->SwitchIndex, 1);
}

TEST_F(SwitchDoors, ADoorWithoutAnglesOrWithAnIndexPastItsListStaysSafe) {
  Begin();
  door->ValueSet.clear();
  door->Switch();
  EXPECT_FALSE(door->IsSwitching);
  door->ValueSet = {30, 60};
  // An index outside the list restarts at the first angle and is not wrapped by remainder: 7
  // modulo 2 would be 1 and would pick 60, but the door goes to 30.
  door->SwitchIndex = 7;
  door->Switch();
  StepSeconds(0.6f);
  EXPECT_NEAR(Yaw(door->gameObject()), 30, 0.01f);
  door->SwitchIndex = -3;
  door->Switch();
  StepSeconds(0.6f);
  EXPECT_NEAR(Yaw(door->gameObject()), 30, 0.01f);
  // The door already stood at 30 before the last turn, so the yaw alone proves little. The index
  // moving from -3 to 1 shows that the first entry was used.
  EXPECT_EQ(door->SwitchIndex, 1);
}

TEST_F(SwitchDoors, TheTurnKeepsTheDoorsTiltAboutTheOtherAxes) {
  // Adds a tilt of 10 about x, which a turn that wrote just the yaw and zeroed the rest would
  // lose.
  door->transform()->set_eulerAngles({10, 45, 0});
  Begin();
  door->Switch();
  StepSeconds(0.6f);
  Vector3 e = door->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 10, 0.01f);
  EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 0, 0.01f);
}

}  // namespace
}  // namespace tiptoe::testing
