// The shipped mechanism prefabs load, carry their mechanism wired to their own parts, and follow
// the level contract.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/mechanisms/death_area.h"
#include "game/mechanisms/door_switch.h"
#include "game/mechanisms/fractured_link.h"
#include "game/mechanisms/key_door.h"
#include "game/mechanisms/pickups.h"
#include "game/mechanisms/stair.h"
#include "game/mechanisms/switch_door.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

using MechanismPrefabs = PrefabFixture;

// Loads each prefab by name and checks the references inside it that its mechanism works through.
// The tests step no frames themselves, so they judge the prefab as loaded, before any play. ASSERT
// checks come ahead of lines that follow the same pointer, because a failed ASSERT ends the test,
// while a failed EXPECT lets it go on and report more.
TEST_F(MechanismPrefabs, PickupsHaveATriggerVolumeAndTheirComponent) {
  for (const char* name : {"Key", "Uniform", "GiftBox"}) {
    GameObject* go = Load(name);
    ASSERT_NE(go, nullptr);
    auto* volume = go->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr) << name;
    EXPECT_TRUE(volume->isTrigger) << name;
  }
  EXPECT_NE(Load("Key")->GetComponent<Key>(), nullptr);
  EXPECT_NE(Load("Uniform")->GetComponent<Uniform>(), nullptr);
  EXPECT_NE(Load("GiftBox")->GetComponent<GiftBox>(), nullptr);
}

TEST_F(MechanismPrefabs, KeyDoorBlocksWithItsGateAndHidesItsHint) {
  GameObject* go = Load("KeyDoor");
  ASSERT_NE(go, nullptr);
  auto* door = go->GetComponent<KeyDoor>();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->GatePost);
  EXPECT_TRUE(door->GatePost->transform()->IsChildOf(go->transform()));
  ASSERT_EQ(door->Colliders.size(), 1u);
  ASSERT_TRUE(door->Colliders[0]);
  // A trigger collider reports overlaps without stopping a body, so the gate's one listed collider
  // must be solid to block the way.
  EXPECT_FALSE(door->Colliders[0]->isTrigger);
  ASSERT_TRUE(door->WaitOpenEffect);
  EXPECT_FALSE(door->WaitOpenEffect->activeSelf());
}

TEST_F(MechanismPrefabs, SwitchDoorPlateTurnsItsOwnDoorAndSinks) {
  GameObject* go = Load("SwitchDoor");
  ASSERT_NE(go, nullptr);
  auto* plate = go->transform()->Find("Plate")->GetComponent<DoorSwitch>();
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->Doors.size(), 1u);
  ASSERT_TRUE(plate->Doors[0]);
  EXPECT_FALSE(plate->Doors[0]->ValueSet.empty());
  Animator* animator = plate->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_FALSE(animator->poses.empty());
  EXPECT_EQ(animator->poses[0].parameter, "isON");
  // A pose position below zero in y is what lowers the plate while isON applies.
  EXPECT_LT(animator->poses[0].position.y, 0.0f);
}

// The pieces must start hidden because breaking the link is what switches them on.
TEST_F(MechanismPrefabs, CrateBreaksIntoFragmentTaggedPieces) {
  GameObject* go = Load("Crate");
  ASSERT_NE(go, nullptr);
  auto* link = go->GetComponent<FracturedLink>();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->Trigger);
  ASSERT_TRUE(link->FracturedObject);
  EXPECT_FALSE(link->FracturedObject->activeSelf());
  int pieces = 0;
  for (Transform* piece : link->FracturedObject->transform()->children()) {
    // The tag matters to CollisionTrigger: a body tagged Fragment neither raises its events nor
    // breaks a link, so loose pieces cannot set off another crate.
    EXPECT_EQ(piece->gameObject()->tag(), "Fragment") << piece->gameObject()->name();
    ++pieces;
  }
  // The loop above passes on an object with no children, so the count is what proves there are
  // pieces.
  EXPECT_GE(pieces, 4);
}

TEST_F(MechanismPrefabs, KillZoneAndStairGoalPointIntoThemselves) {
  GameObject* zone = Load("KillZone");
  ASSERT_NE(zone, nullptr);
  auto* area = zone->GetComponent<DeathArea>();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->WhiteHole);
  // DeathArea moves bodies to this point, so it has to lie lower than the zone itself.
  EXPECT_LT(area->WhiteHole->position().y, zone->transform()->position().y);

  GameObject* goal = Load("StairGoal");
  ASSERT_NE(goal, nullptr);
  auto* stair = goal->GetComponent<Stair>();
  ASSERT_NE(stair, nullptr);
  for (Transform* point : {stair->step.get(), stair->step1.get(), stair->step2.get(), stair->step3.get()}) {
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsChildOf(goal->transform()));
  }
  EXPECT_TRUE(goal->GetComponent<Collider>()->isTrigger);
}

}  // namespace
}  // namespace tiptoe::testing
