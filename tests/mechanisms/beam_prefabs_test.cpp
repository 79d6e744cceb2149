// The beam gate, its plate, the push crate and the sweeper load wired to their own parts.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "game/levels/level_check.h"
#include "game/mechanisms/auto_rotate.h"
#include "game/mechanisms/infrared_ray_switch.h"
#include "game/mechanisms/infrared_ray_trap.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

class BeamPrefabs : public PrefabFixture {
 protected:
  // Looks at the colliders on the object itself, and one trigger among several is enough. A false
  // result therefore means that each collider there is solid, or that there is none.
  static bool HasTrigger(const GameObject& go) {
    for (Collider* c : go.GetComponents<Collider>())
      if (c->isTrigger) return true;
    return false;
  }
};

TEST_F(BeamPrefabs, TheGateRunsItsBeamsAcrossThePassageBetweenItsPosts) {
  GameObject* go = Load("InfraredGate");
  ASSERT_NE(go, nullptr);
  // The gate is moved off the origin before the first frame, so beams laid out from prefab
  // coordinates would miss the midpoint of x = 5 checked below.
  go->transform()->set_position({5, 0, 2});
  auto* trap = go->GetComponent<InfraredRayTrap>();
  ASSERT_NE(trap, nullptr);
  EXPECT_TRUE(trap->IsRunning);
  EXPECT_TRUE(HasTrigger(*go));
  ASSERT_TRUE(trap->View);
  EXPECT_TRUE(trap->View->transform()->IsChildOf(go->transform()));
  // The three lists are parallel: beam i is LineRenderers[i] drawn from Lefts[i] to Rights[i], so
  // their sizes must match.
  ASSERT_GE(trap->LineRenderers.size(), 2u);
  ASSERT_EQ(trap->Lefts.size(), trap->LineRenderers.size());
  ASSERT_EQ(trap->Rights.size(), trap->LineRenderers.size());
  const std::vector<std::string> problems = WiringFaults(world, *trap);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();

  Step();
  for (size_t i = 0; i < trap->LineRenderers.size(); ++i) {
    LineRenderer* line = trap->LineRenderers[i].get();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->transform()->IsChildOf(trap->View->transform()));
    const Vector3 a = line->GetPosition(0), b = line->GetPosition(1);
    // Laid out where the instance stands, across most of the 4 m passage, above the floor.
    EXPECT_GT(Vector3::Distance(a, b), 3.5f) << i;
    // The midpoint of the two ends must be the gate's own x: ends at 3.1 and 6.9, for example,
    // give 10 / 2 = 5.
    EXPECT_NEAR((a + b).x / 2, 5, 1e-4f) << i;
    EXPECT_GT(a.y, 0.1f) << i;
    EXPECT_LT(a.y, 1.3f) << i;
  }
}

TEST_F(BeamPrefabs, ThePlateHoldsAnySwitchAndShowsItsPressedState) {
  GameObject* go = Load("InfraredPlate");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->GetComponent<InfraredRaySwitch>(), nullptr);
  EXPECT_TRUE(HasTrigger(*go));
  auto* animator = go->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  animator->SetBool("isON", true);
  EXPECT_TRUE(animator->GetBool("isON"));
}

TEST_F(BeamPrefabs, TheCrateIsAPushableBodyAndTheSweeperAKinematicTurningArm) {
  GameObject* crate = Load("PushCrate");
  ASSERT_NE(crate, nullptr);
  auto* body = crate->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(HasTrigger(*crate));
  // The InfraredRays tests hold the plate down with a crate of this same tag.
  EXPECT_TRUE(crate->CompareTag("Untagged"));

  GameObject* sweeper = Load("Sweeper");
  ASSERT_NE(sweeper, nullptr);
  EXPECT_NE(sweeper->GetComponent<AutoRotate>(), nullptr);
  ASSERT_NE(sweeper->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(sweeper->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(HasTrigger(*sweeper));
}

TEST_F(BeamPrefabs, TheLevelCheckerReportsAGateNothingRunsAndAPlateWithoutBeamsAtTheirObjects) {
  GameObject* gate = Load("InfraredGate");
  GameObject* plate = Load("InfraredPlate");
  ASSERT_TRUE(gate && plate);
  // Only the gate needs an edit, since it loads running and a running gate without a switch is no
  // fault. The plate loads with an empty Traps list.
  gate->GetComponent<InfraredRayTrap>()->IsRunning = false;
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLoadedScene(world, "Built", false)) lines.push_back(p.Line());
  // Comparing whole vectors fixes the order too: the gate's line comes before the plate's.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Built: InfraredGate: InfraredRayTrap: IsRunning is false and no InfraredRaySwitch drives it, "
                       "so it never runs",
                       "Built: InfraredPlate: InfraredRaySwitch: Traps is empty, so the plate switches nothing"}));

  // This one link cures both reports. The plate now has a trap to switch, and the gate has a plate
  // that drives it, although its IsRunning is still false.
  plate->GetComponent<InfraredRaySwitch>()->Traps = {Ref<InfraredRayTrap>(gate->GetComponent<InfraredRayTrap>())};
  EXPECT_TRUE(CheckLoadedScene(world, "Built", false).empty());
}

}  // namespace
}  // namespace tiptoe::testing
