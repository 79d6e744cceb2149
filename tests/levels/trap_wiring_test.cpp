// The level checker reports a fan's or a piston's broken wiring at the object that carries it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/levels/level_check.h"
#include "game/mechanisms/scale_trap.h"
#include "game/mechanisms/scale_trap_switch.h"
#include "game/mechanisms/strike_object.h"
#include "game/mechanisms/wind.h"
#include "game/mechanisms/wind_switch.h"
#include "game/mechanisms/wind_trap.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

class TrapWiring : public PrefabFixture {
 protected:
  // Each call checks the world afresh, so a test can edit components and call this again to see
  // just what the edits changed.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const LevelProblem& p : CheckLoadedScene(world, "Built", false)) lines.push_back(p.Line());
    return lines;
  }
};

TEST_F(TrapWiring, TheShippedFanAndPistonPassAndTheirBrokenWiringIsNamedAtItsObject) {
  GameObject* fan = Load("Fan");
  GameObject* piston = Load("Piston");
  ASSERT_NE(fan, nullptr);
  ASSERT_NE(piston, nullptr);
  // The untouched prefabs have to give no lines first, so that each line expected below can only
  // come from an edit made here.
  EXPECT_THAT(Lines(), ::testing::IsEmpty());

  piston->GetComponentInChildren<ScaleTrap>(true)->StrikeObjects.clear();
  auto* pistonPlate = piston->GetComponentInChildren<ScaleTrapSwitch>(true);
  // Clearing Trap is enough for the "Trap and Traps are empty" line, because the loaded plate's
  // Traps list has nothing in it.
  pistonPlate->Trap = nullptr;
  // The two collider edits go opposite ways: the wind needs a trigger to notice bodies, while the
  // piston head needs a solid collider to touch them.
  fan->GetComponentInChildren<Wind>(true)->GetComponent<Collider>()->isTrigger = false;
  fan->GetComponentInChildren<WindSwitch>(true)->Traps.clear();
  piston->GetComponentInChildren<StrikeObject>(true)->GetComponent<Collider>()->isTrigger = true;
  // Five edits give five lines. The matcher accepts them in any order but fails on a missing or an
  // extra one.
  EXPECT_THAT(
      Lines(),
      ::testing::UnorderedElementsAre(
          "Built: Fan/Fan/Stream/Volume: Wind: no trigger collider on its object, so the wind reaches nobody",
          "Built: Fan/Plate: WindSwitch: Traps is empty, so the switch fires nothing",
          "Built: Piston/Piston: ScaleTrap: StrikeObjects is empty, so the piston strikes nothing",
          "Built: Piston/Piston/Travel/Head: StrikeObject: no solid collider on its object, so it touches nobody",
          "Built: Piston/Plate: ScaleTrapSwitch: Trap and Traps are empty, so the switch fires nothing"));
}

TEST_F(TrapWiring, AFanWhoseVolumeSitsOnItsWindHolderIsReported) {
  GameObject* fan = Load("Fan");
  ASSERT_NE(fan, nullptr);
  auto* trap = fan->GetComponentInChildren<WindTrap>(true);
  // Switching such a fan off would hide the volume itself, and the bodies it blew on would never
  // see it stop.
  trap->Wind = fan->GetComponentInChildren<Wind>(true)->gameObject();
  // ElementsAre with one entry also proves that this edit causes no second report.
  EXPECT_THAT(Lines(), ::testing::ElementsAre("Built: Fan/Fan: WindTrap: no Wind volume on a child of Volume, so the "
                                              "fan pushes nothing"));
}

}  // namespace
}  // namespace tiptoe::testing
