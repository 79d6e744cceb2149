// What the level checker hears from the electric and drop mechanisms about their own wiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "game/mechanisms/drop_switches.h"
#include "game/mechanisms/drop_trap.h"
#include "game/mechanisms/elec_switches.h"
#include "game/mechanisms/elec_trap.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TrapWiring : public MechanismWorld {
 protected:
  std::vector<std::string> Faults(const WiringCheck& component) {
    std::vector<std::string> problems;
    component.CheckWiring(world, problems);
    return problems;
  }
  ElecTrap* Live(const std::string& name) { return Volume(name, {0, 0, 0})->AddComponent<ElecTrap>(); }
  // A trapdoor wired as the prefab wires it.
  DropTrap* Trapdoor() {
    GameObject* root = Make("Door");
    auto* trap = root->AddComponent<DropTrap>();
    trap->Left = Make("Left", root);
    trap->Right = Make("Right", root);
    GameObject* floor = Make("Floor", root);
    floor->AddComponent<BoxCollider>();
    trap->RealCollider = floor;
    GameObject* relay = Volume("Relay", {0, 0, 0});
    relay->AddComponent<ForceDropTrigger>();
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
  bare->ExtraViews = {nullptr};
  EXPECT_THAT(Faults(*bare), ElementsAre("ElecSwitch: the plate has no trigger collider, so nobody can press it",
                                         "ElecSwitch: Trap and Traps are empty, so the switch turns no trap",
                                         "ElecSwitch: ExtraViews[0] is not set, so that entry does nothing"));

  auto* hold = Volume("Hold", {0, 0, 0})->AddComponent<ElecOffSwitch>();
  hold->Traps = {Ref<ElecTrap>(fence), nullptr};
  EXPECT_THAT(Faults(*hold), ElementsAre("ElecOffSwitch: Traps[1] is not set, so that entry does nothing"));
  EXPECT_THAT(Faults(*good), ElementsAre("ElecSwitch: trap Fence is also held by the ElecOffSwitch on Hold, which "
                                         "sets it every frame and undoes this switch"));
  hold->Traps.clear();
  EXPECT_THAT(Faults(*hold), ElementsAre("ElecOffSwitch: Traps is empty, so the switch holds no trap off"));

  auto* solidFence = Make("Solid")->AddComponent<ElecTrap>();
  solidFence->gameObject()->AddComponent<BoxCollider>();
  EXPECT_THAT(Faults(*solidFence),
              ElementsAre("ElecTrap: the object has no trigger collider, so nothing entering it is shocked"));
}

TEST_F(TrapWiring, ATrapdoorNeedsFlapsAFloorPieceAndARelayThatMatchItsStartingState) {
  DropTrap* trap = Trapdoor();
  EXPECT_THAT(Faults(*trap), IsEmpty());

  trap->IsOpen = true;
  EXPECT_THAT(Faults(*trap), UnorderedElementsAre("DropTrap: RealCollider is active although IsOpen is set",
                                                  "DropTrap: ForceDropTrigger is inactive although IsOpen is set"));
  trap->IsOpen = false;

  trap->RealCollider->GetComponent<BoxCollider>()->isTrigger = true;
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
  EXPECT_THAT(Faults(*trap), ::testing::IsSupersetOf(
                                 {"DropTrap: RealCollider is not set, so the closed trapdoor has no floor piece",
                                  "DropTrap: ForceDropTrigger is not set, so nobody falls through the open trapdoor"}));
}

TEST_F(TrapWiring, DropSwitchesAndWavesNeedTrapdoors) {
  DropTrap* trap = Trapdoor();
  auto* plate = Volume("Plate", {0, 0, 0})->AddComponent<DropSwitch>();
  EXPECT_THAT(Faults(*plate), ElementsAre("DropSwitch: Traps is empty, so the switch opens no trapdoor"));
  plate->Traps = {Ref<DropTrap>(trap)};
  EXPECT_THAT(Faults(*plate), IsEmpty());

  auto* wave = Make("Wave")->AddComponent<DropAutoSwitch>();
  EXPECT_THAT(Faults(*wave), ElementsAre("DropAutoSwitch: dropTraps is empty, so the wave opens no trapdoor"));
  wave->dropTraps = {Ref<DropTrap>(trap), nullptr};
  wave->NextTrapIndex = 2;
  wave->TrapInterval = 0;
  EXPECT_THAT(Faults(*wave),
              ElementsAre("DropAutoSwitch: dropTraps[1] is not set, so that entry does nothing",
                          "DropAutoSwitch: NextTrapIndex 2 is outside dropTraps, so the wave starts at the first "
                          "trapdoor",
                          "DropAutoSwitch: TrapInterval and GroupInterval are 0, so a trapdoor opens every frame"));
}

}  // namespace
}  // namespace tiptoe::testing
