// What the level checker hears from the electric and drop mechanisms about their own wiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "game/levels/level_check.h"
#include "game/mechanisms/drop_switches.h"
#include "game/mechanisms/drop_trap.h"
#include "game/mechanisms/elec_switches.h"
#include "game/mechanisms/elec_trap.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "game/mechanisms/mechanisms_types.h"
#include "tests/mechanisms/mechanism_world.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Builds mechanisms that are wired correctly, so that each test can break one thing and see just
// the faults that follow. The checker reads the wiring as it stands, and these tests run no frame.
class TrapWiring : public MechanismWorld {
 protected:
  // A trap on a trigger volume has what the checker asks of it, so it reports no faults until a
  // test changes something.
  ElecTrap* Live(const std::string& name) { return Volume(name, {0, 0, 0})->AddComponent<ElecTrap>(); }
  // A trapdoor wired as the prefab wires it.
  DropTrap* Trapdoor() {
    GameObject* root = Make("Door");
    auto* trap = root->AddComponent<DropTrap>();
    trap->Left = Make("Left", root);
    trap->Right = Make("Right", root);
    GameObject* floor = Make("Floor", root);
    // The collider is left solid, because it is the piece that holds people up while the trapdoor
    // is closed.
    floor->AddComponent<BoxCollider>();
    trap->RealCollider = floor;
    GameObject* relay = Volume("Relay", {0, 0, 0});
    relay->AddComponent<ForceDropTrigger>();
    // The relay starts switched off to agree with a trapdoor that starts closed. Left active, it
    // would be reported as a fault.
    relay->SetActive(false);
    trap->ForceDropTrigger = relay;
    return trap;
  }
};

TEST_F(TrapWiring, ElectricSwitchesNeedAPlateAndTrapsAndAHeldTrapIsNotAlsoToggled) {
  ElecTrap* fence = Live("Fence");
  auto* good = Volume("Good", {0, 0, 0})->AddComponent<ElecSwitch>();
  good->Traps = {Ref<ElecTrap>(fence)};
  EXPECT_THAT(Faults(*good), IsEmpty());
  EXPECT_THAT(Faults(*fence), IsEmpty());

  auto* bare = Make("Bare")->AddComponent<ElecSwitch>();
  // One empty entry is enough to show that the checker names the index of the gap, here 0.
  bare->ExtraViews = {nullptr};
  // ElementsAre also fixes the order, so the three faults must come out as listed and with nothing
  // else between them.
  EXPECT_THAT(Faults(*bare), ElementsAre("ElecSwitch: no trigger collider on its object, so nobody can press it",
                                         "ElecSwitch: ExtraViews[0] is not set, so that entry does nothing",
                                         "ElecSwitch: Trap and Traps are empty, so the switch fires nothing"));

  auto* hold = Volume("Hold", {0, 0, 0})->AddComponent<ElecOffSwitch>();
  hold->Traps = {Ref<ElecTrap>(fence), nullptr};
  // The fence at index 0 is fine for this switch, so its list holds just the gap at index 1. The
  // clash over the fence is reported on the other switch.
  EXPECT_THAT(Faults(*hold), ElementsAre("ElecOffSwitch: Traps[1] is not set, so that entry does nothing"));
  // This switch had no faults a moment ago and has not been changed. The fault comes from the new
  // holder elsewhere in the world, which the checker has to search to find it.
  EXPECT_THAT(Faults(*good), ElementsAre("ElecSwitch: trap Fence is also held by the ElecOffSwitch on Hold, which "
                                         "sets it every frame and undoes this switch"));
  // Emptying the list changes the complaint from a single gap to a switch with nothing to hold.
  hold->Traps.clear();
  EXPECT_THAT(Faults(*hold), ElementsAre("ElecOffSwitch: Traps is empty, so the switch holds no trap off"));

  // A collider is present but solid, so the checker has to look at the trigger flag and not just
  // for a collider.
  auto* solidFence = Make("Solid")->AddComponent<ElecTrap>();
  solidFence->gameObject()->AddComponent<BoxCollider>();
  EXPECT_THAT(Faults(*solidFence),
              ElementsAre("ElecTrap: no trigger collider on its object, so nothing entering it is shocked"));
}

TEST_F(TrapWiring, ATrapdoorNeedsFlapsAFloorPieceAndARelayThatMatchItsStartingState) {
  DropTrap* trap = Trapdoor();
  EXPECT_THAT(Faults(*trap), IsEmpty());

  // Flipping this one flag makes both parts wrong at once: the floor should then be off and the
  // relay on, while the helper built them the other way round.
  trap->IsOpen = true;
  EXPECT_THAT(Faults(*trap), UnorderedElementsAre("DropTrap: RealCollider is active although IsOpen is set",
                                                  "DropTrap: ForceDropTrigger is inactive although IsOpen is set"));
  trap->IsOpen = false;

  trap->RealCollider->GetComponent<BoxCollider>()->isTrigger = true;
  // The left flap stands in as the relay before Left is cleared, since the order matters for the
  // pointer. The flap is active and has neither the component nor a collider, so this single
  // assignment accounts for three of the faults below.
  trap->ForceDropTrigger = trap->Left;
  trap->Left = nullptr;
  trap->Right = nullptr;
  EXPECT_THAT(Faults(*trap),
              UnorderedElementsAre(
                  "DropTrap: Left and Right are not set, so no flap shows it opening",
                  "DropTrap: RealCollider Floor has no solid collider, so the closed trapdoor does not hold anyone",
                  "DropTrap: ForceDropTrigger Left carries no ForceDropTrigger, so nobody falls through the open "
                  "trapdoor",
                  "DropTrap: ForceDropTrigger Left has no trigger collider, so nobody entering it falls",
                  "DropTrap: ForceDropTrigger is active although the trapdoor starts closed"));
  trap->RealCollider = nullptr;
  trap->ForceDropTrigger = nullptr;
  // A superset is enough here, because the flaps are still unset from the step before and their
  // fault is reported as well.
  EXPECT_THAT(Faults(*trap), ::testing::IsSupersetOf(
                                 {"DropTrap: RealCollider is not set, so the closed trapdoor has no floor piece",
                                  "DropTrap: ForceDropTrigger is not set, so nobody falls through the open trapdoor"}));
}

TEST_F(TrapWiring, DropSwitchesAndWavesNeedTrapdoors) {
  // The same sound trapdoor serves the plate and the wave, so the faults come from the switch
  // under test.
  DropTrap* trap = Trapdoor();
  auto* plate = Volume("Plate", {0, 0, 0})->AddComponent<DropSwitch>();
  EXPECT_THAT(Faults(*plate), ElementsAre("DropSwitch: Traps is empty, so the switch opens no trapdoor"));
  plate->Traps = {Ref<DropTrap>(trap)};
  EXPECT_THAT(Faults(*plate), IsEmpty());

  auto* wave = Make("Wave")->AddComponent<DropAutoSwitch>();
  EXPECT_THAT(Faults(*wave), ElementsAre("DropAutoSwitch: dropTraps is empty, so the wave opens no trapdoor"));
  wave->dropTraps = {Ref<DropTrap>(trap), nullptr};
  // The list has two entries, so the valid indexes are 0 and 1 and the value 2 is the first one
  // past the end. The empty entry still counts towards that length.
  wave->NextTrapIndex = 2;
  // The fault needs both intervals at 0. The test sets just this one and leaves GroupInterval at
  // its default, so changing that default would change the expected list.
  wave->TrapInterval = 0;
  EXPECT_THAT(Faults(*wave),
              ElementsAre("DropAutoSwitch: dropTraps[1] is not set, so that entry does nothing",
                          "DropAutoSwitch: NextTrapIndex 2 is outside dropTraps, so the wave starts at the first "
                          "trapdoor",
                          "DropAutoSwitch: TrapInterval and GroupInterval are 0, so a trapdoor opens every frame"));
}

TEST_F(TrapWiring, TheLevelCheckerReportsTheFaultsAtTheMechanismsObjectInsideAPrefab) {
  GameObject* hall = Make("Hall");
  // The plate is created at the top and then moved under the hall, so the path in the report must
  // be built from the parents and not from the object's name alone.
  Volume("Plate", {0, 0, 0})->transform()->SetParent(hall->transform());
  hall->transform()->Find("Plate")->gameObject()->AddComponent<DropSwitch>();
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLoadedScene(world, "Built", false)) lines.push_back(p.Line());
  // The line joins the scene name, the object path and the fault. Contains is used because the
  // checker looks at the whole built world and may have more to say about it.
  EXPECT_THAT(lines,
              ::testing::Contains("Built: Hall/Plate: DropSwitch: Traps is empty, so the switch opens no trapdoor"));
}

using TrapPrefabs = PrefabFixture;

TEST_F(TrapPrefabs, LivePlatesAndFencesShowTheirGlowOnlyThroughTheTrapObject) {
  for (const char* name : {"ElecTrap", "ElecFence"}) {
    GameObject* go = Load(name);
    ASSERT_NE(go, nullptr);
    // The trap is looked for below the root as well, because the checks that follow expect it on a
    // child and not on the prefab's own object.
    auto* trap = go->GetComponentInChildren<ElecTrap>(true);
    ASSERT_NE(trap, nullptr) << name;
    EXPECT_NE(trap->gameObject(), go) << name << ": switching the trap off would hide the whole plate";
    EXPECT_THAT(Faults(*trap), IsEmpty()) << name;
    // The sparks and the glow go with the trap's object.
    EXPECT_NE(trap->GetComponentInChildren<ParticleSystem>(true), nullptr) << name;
  }
}

TEST_F(TrapPrefabs, PlatesOnlyLackTheTrapsTheLevelGivesThem) {
  GameObject* toggle = Load("ElecSwitch");
  ASSERT_NE(toggle, nullptr);
  auto* sw = toggle->GetComponent<ElecSwitch>();
  ASSERT_NE(sw, nullptr);
  // The size is checked before the first entry is read, and that entry before it is dereferenced.
  ASSERT_EQ(sw->ExtraViews.size(), 1u);
  ASSERT_TRUE(sw->ExtraViews[0]);
  EXPECT_FALSE(sw->ExtraViews[0]->activeSelf());  // its lamp is dark while its traps start off
  // One fault and no other means that the rest of the plate, its trigger collider included, is
  // wired already. The level has to add just the traps.
  EXPECT_THAT(Faults(*sw), ElementsAre("ElecSwitch: Trap and Traps are empty, so the switch fires nothing"));
  GameObject* hold = Load("ElecOffSwitch");
  ASSERT_NE(hold, nullptr);
  ASSERT_NE(hold->GetComponent<ElecOffSwitch>(), nullptr);
  EXPECT_THAT(Faults(*hold->GetComponent<ElecOffSwitch>()),
              ElementsAre("ElecOffSwitch: Traps is empty, so the switch holds no trap off"));
  GameObject* drop = Load("DropSwitch");
  ASSERT_NE(drop, nullptr);
  ASSERT_NE(drop->GetComponent<DropSwitch>(), nullptr);
  EXPECT_THAT(Faults(*drop->GetComponent<DropSwitch>()),
              ElementsAre("DropSwitch: Traps is empty, so the switch opens no trapdoor"));
}

TEST_F(TrapPrefabs, TheTrapdoorStartsClosedWithItsPartsAndTheTuningAsset) {
  GameObject* go = Load("DropTrap");
  ASSERT_NE(go, nullptr);
  auto* trap = go->GetComponent<DropTrap>();
  ASSERT_NE(trap, nullptr);
  // An empty list also covers the starting state: with IsOpen unset, the floor is in place and the
  // relay is switched off.
  EXPECT_THAT(Faults(*trap), IsEmpty());
  EXPECT_NE(trap->TheEnvConfig, nullptr);
  // The four parts must be set and lie under the prefab's root, so that a copy placed in a level
  // works its own flaps, floor and relay.
  for (const Ref<GameObject>& part : {trap->Left, trap->Right, trap->RealCollider, trap->ForceDropTrigger}) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->transform()->IsChildOf(go->transform())) << part->name();
  }
  // The solid piece is floor, so a dropped body (which ignores floors) falls through it too.
  EXPECT_EQ(trap->RealCollider->layer(), LayerMask::NameToLayer("Floor"));
}

TEST(TrapTypes, EveryTrapComponentIsKnownByItsName) {
  // The types are registered first, because Find looks them up by text. A name missing from the
  // registry would come back as null and stop the test before CanCreate is called.
  RegisterMechanismTypes();
  for (const char* name : {"ElecTrap", "ElecSwitch", "ElecOffSwitch", "DropTrap", "DropSwitch", "DropAutoSwitch"}) {
    const TypeInfo* type = TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
}

}  // namespace
}  // namespace tiptoe::testing
