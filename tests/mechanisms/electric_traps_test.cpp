// Live plates and their two switches: who is shocked, who can flip a plate, and the hold plate that
// keeps its traps off while something rests on it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "game/mechanisms/elec_switches.h"
#include "game/mechanisms/elec_trap.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Moves bodies onto live plates and switch plates, steps the world so that physics reports the
// contacts, and reads the resulting states. A trap is live while its game object is active, so the
// switches work by changing that flag. Entering a live trap puts a guard in Shock, and its own
// ShockTime later in Death. The toggle switch acts on entries, while the hold plate acts on
// repeated stay reports and a real-time stamp.
class ElectricTraps : public MechanismWorld {
 protected:
  // A live plate at `position`, on or off, tall enough that a shocked guard's jolt stays inside.
  ElecTrap* Plate(const std::string& name, Vector3 position, bool live) {
    GameObject* go = Volume(name, position, {2, 6, 2});
    auto* trap = go->AddComponent<ElecTrap>();
    go->SetActive(live);
    return trap;
  }
  static void Move(GameObject* body, Vector3 to) { body->transform()->set_position(to); }
};

TEST_F(ElectricTraps, AGuardEnteringALivePlateIsShockedOnceAndKnockedOutAfterItsShockTime) {
  Plate("Live", {0, 0, 0}, true);
  Guard first = MakeGuard("First");
  Guard second = MakeGuard("Second");
  first.police->ShockTime = 1.0f;
  Begin();
  Move(first.body, {0, 0, 0});
  Step(2);
  EXPECT_EQ(first.police->State, PoliceState::Shock);
  // Standing on the plate does not shock again: the knock-out comes one shock time after entering.
  StepSeconds(0.9f);
  EXPECT_EQ(first.police->State, PoliceState::Shock);
  StepSeconds(0.2f);
  EXPECT_EQ(first.police->State, PoliceState::Death);

  // The first guard still lies on the plate: one victim does not use the plate up for the next.
  Move(second.body, {0.5f, 0, 0});
  Step(2);
  EXPECT_EQ(second.police->State, PoliceState::Shock);
}

TEST_F(ElectricTraps, AGuardShockedTwiceIsKnockedOutOneShockTimeAfterTheSecondAndStaysOut) {
  Plate("Live", {0, 0, 0}, true);
  Guard guard = MakeGuard("Guard");
  guard.police->ShockTime = 1.0f;
  Begin();
  Move(guard.body, {0, 0, 0});
  Step(2);
  StepSeconds(0.6f);
  // The exit has to be seen by a step before the return can count as a new entry.
  Move(guard.body, {0, 0, 50});
  Step(2);
  Move(guard.body, {0, 0, 0});
  Step(2);
  StepSeconds(0.6f);
  // More than 1.2 s have passed since the first shock but only about 0.6 s since the second, so
  // the second entry restarted the wait. The next 0.5 s takes it past 1 s.
  EXPECT_EQ(guard.police->State, PoliceState::Shock);
  StepSeconds(0.5f);
  EXPECT_EQ(guard.police->State, PoliceState::Death);
  // A knocked-out guard carried back onto the plate is not woken into a new shock.
  Move(guard.body, {0, 0, 50});
  Step(2);
  Move(guard.body, {0, 0, 0});
  Step(2);
  EXPECT_EQ(guard.police->State, PoliceState::Death);
}

TEST_F(ElectricTraps, TheSpyEnteringALivePlateIsShockedButAnOffPlateAndUntaggedBodiesDoNothing) {
  Plate("Off", {0, 0, 0}, false);
  Plate("Live", {6, 0, 0}, true);
  Guard orphanGuard = MakeGuard("Crate");
  // The body keeps its police component and loses just the tag, so the test shows that the tag
  // decides who is shocked.
  orphanGuard.body->set_tag("Untagged");
  Begin();
  PlaceSpy({0, 0, 0});
  Move(orphanGuard.body, {6, 0, 0});
  Step(3);
  EXPECT_EQ(spy->State, PlayerState::Normal);
  EXPECT_EQ(orphanGuard.police->State, PoliceState::Normal);
  PlaceSpy({6, 0, 0});
  Step(2);
  EXPECT_EQ(spy->State, PlayerState::Shock);
}

TEST_F(ElectricTraps, APlateSwitchedOnUnderAStandingGuardShocksIt) {
  ElecTrap* trap = Plate("Live", {0, 0, 0}, false);
  Guard guard = MakeGuard("Guard", {0, 0, 0});
  Begin();
  Step(3);
  EXPECT_EQ(guard.police->State, PoliceState::Normal);
  // The guard does not move: activating the trap around a body already inside counts as an entry.
  trap->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(guard.police->State, PoliceState::Shock);
}

class ElecToggle : public ElectricTraps {
 protected:
  // The two traps start in opposite states, so a switch that set all targets alike, rather than
  // flipping each, would fail. They stand 20 m from the switch along z, so bodies on the switch
  // touch neither trap.
  void SetUp() override {
    GameObject* plate = Volume("Switch", {0, 0, 20}, {3, 1, 3});
    animator = plate->AddComponent<Animator>();
    animator->bools = {"isON"};
    sw = plate->AddComponent<ElecSwitch>();
    single = Plate("Single", {10, 0, 0}, true);
    listedOff = Plate("ListedOff", {14, 0, 0}, false);
    lamp = Make("Lamp");
    sw->Trap = single;
    // The empty entry must be skipped without stopping the flip of the others.
    sw->Traps = {Ref<ElecTrap>(listedOff), nullptr};
    sw->ExtraViews = {Ref<GameObject>(lamp)};
  }
  bool SingleLive() const { return single->gameObject()->activeSelf(); }
  bool ListedLive() const { return listedOff->gameObject()->activeSelf(); }

  ElecSwitch* sw = nullptr;
  Animator* animator = nullptr;
  ElecTrap* single = nullptr;
  ElecTrap* listedOff = nullptr;
  GameObject* lamp = nullptr;
};

TEST_F(ElecToggle, EachAcceptedEntryFlipsEveryTargetFromItsOwnStateSoTwoBodiesFlipBack) {
  GameObject* helper = TaggedBody("Helper", "ToolMan");
  Begin();
  // The plate spans x = -1.5 to 1.5, so bodies at -0.8 and 0.8 both fit on it side by side.
  PlaceSpy({-0.8f, 0, 20});
  Step(2);
  EXPECT_FALSE(SingleLive());
  EXPECT_TRUE(ListedLive());
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_TRUE(animator->GetBool("isON"));

  Move(helper, {0.8f, 0, 20});
  Step(2);
  EXPECT_TRUE(SingleLive());
  EXPECT_FALSE(ListedLive());
  EXPECT_TRUE(lamp->activeSelf());

  // Staying on the plate flips nothing more; one of the two leaving shows the plate up until the
  // other's next stay report.
  Step(10);
  EXPECT_TRUE(SingleLive());
  Move(helper, {0, 0, 50});
  Step(1);
  // Delivered by hand so that the check falls between an exit and the spy's next stay report,
  // which raises the flag again.
  sw->OnTriggerExit(ColliderOf(helper));
  EXPECT_FALSE(animator->GetBool("isON"));
  Step(2);
  EXPECT_TRUE(animator->GetBool("isON"));
  EXPECT_TRUE(SingleLive());
}

TEST_F(ElecToggle, AGuardCannotTurnTheSwitchButAnNPCCan) {
  Guard guard = MakeGuard("Guard");
  GameObject* npcRoot = Make("Npc");
  GameObject* npc = TaggedBody("NpcBody", "NPC", {0, 0, 50}, npcRoot);
  Begin();
  Move(guard.body, {0, 0, 20});
  Step(3);
  EXPECT_TRUE(SingleLive());
  // A refused body does not show the plate as pressed either.
  EXPECT_FALSE(animator->GetBool("isON"));
  Move(npc, {0.5f, 0, 20});
  Step(2);
  // The guard is still on the plate, so this single flip is due to the NPC's entry.
  EXPECT_FALSE(SingleLive());
  EXPECT_TRUE(ListedLive());
}

class ElecHold : public ElectricTraps {
 protected:
  void SetUp() override {
    GameObject* plate = Volume("Hold", {0, 0, 20}, {3, 1, 3});
    hold = plate->AddComponent<ElecOffSwitch>();
    fence = Plate("Fence", {0, 0, 0}, true);
    hold->Traps = {Ref<ElecTrap>(fence)};
  }
  bool FenceLive() const { return fence->gameObject()->activeSelf(); }
  ElecOffSwitch* hold = nullptr;
  ElecTrap* fence = nullptr;
};

TEST_F(ElecHold, ABodyRestingOnThePlateKeepsTheTrapsOffUntilHalfASecondAfterItLeaves) {
  Guard guard = MakeGuard("Guard");
  GameObject* crate = TaggedBody("Crate", "Untagged");
  Begin();
  EXPECT_TRUE(hold->IsOn);
  EXPECT_TRUE(FenceLive());

  Move(crate, {0, 0, 20});
  Step(3);
  EXPECT_FALSE(hold->IsOn);
  EXPECT_FALSE(FenceLive());
  // Stay reports keep this stamp fresh, and the half second before release is counted from the
  // last of them.
  EXPECT_NEAR(hold->TimeLastTriggerStay, world.realtimeSinceStartup(), 0.05f);
  Move(guard.body, {0, 0, 0});
  // Four times the release delay, to show that resting keeps renewing the hold instead of merely
  // starting it.
  StepSeconds(2.0f);
  EXPECT_FALSE(FenceLive());
  EXPECT_EQ(guard.police->State, PoliceState::Normal);

  Move(crate, {0, 0, 50});
  StepSeconds(0.4f);
  EXPECT_FALSE(FenceLive());
  EXPECT_EQ(guard.police->State, PoliceState::Normal);
  // 0.4 s was still inside the half second; 0.6 s in total is past it.
  StepSeconds(0.2f);
  EXPECT_TRUE(hold->IsOn);
  EXPECT_TRUE(FenceLive());
  Step(2);
  // Back on around the standing guard: that counts as entering.
  EXPECT_EQ(guard.police->State, PoliceState::Shock);
}

TEST_F(ElecHold, TwoBodiesHoldThePlateUntilTheLastLeavesAndItOverridesAToggleSwitch) {
  GameObject* toggle = Volume("Toggle", {10, 0, 20}, {2, 1, 2});
  toggle->AddComponent<ElecSwitch>()->Trap = fence;
  GameObject* crate = TaggedBody("Crate", "ToolMan");
  Begin();
  PlaceSpy({-0.8f, 0, 20});
  Move(crate, {0.8f, 0, 20});
  Step(3);
  EXPECT_FALSE(FenceLive());
  // The spy's exit must not release the plate. One second is well past the half-second delay, so
  // the crate's stay reports alone keep the fence off.
  PlaceSpy({0, 0, -50});
  StepSeconds(1.0f);
  EXPECT_FALSE(FenceLive());  // the crate still rests there

  // The toggle flips the fence on, and the hold plate puts it straight back off.
  Move(crate, {10, 0, 20});
  Step(3);
  EXPECT_FALSE(FenceLive());
  // The crate now rests on the toggle, which acts on entry only, so nothing renews the hold and
  // the fence comes back on.
  StepSeconds(0.6f);
  EXPECT_TRUE(FenceLive());
}

TEST_F(ElecHold, TheHoldPlateCountsRealTimeWhileTheGameIsFrozen) {
  Begin();
  PlaceSpy({0, 0, 20});
  Step(3);
  EXPECT_FALSE(FenceLive());
  PlaceSpy({0, 0, -50});
  Step(1);
  world.set_timeScale(0.0f);
  // At 60 frames a second this is about 0.67 s of real time, past the half second, while scaled
  // game time stands still.
  for (int i = 0; i < 40; ++i) world.Tick(kFrame);
  EXPECT_TRUE(FenceLive());
}

}  // namespace
}  // namespace tiptoe::testing
