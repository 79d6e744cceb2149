// The shipped mechanism prefabs load, carry their mechanism wired to their own parts, and follow
// the level contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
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

// A pickup has to let the spy walk into it, so the collider must be a trigger: a solid one would
// stop the spy at its surface. The ASSERT comes before the line that dereferences the pointer, and
// the streamed name tells which of the three prefabs failed.
TEST_F(MechanismPrefabs, PickupsHaveATriggerVolumeAndTheirComponent) {
  for (const char* name : {"Key", "Uniform", "GiftBox"}) {
    GameObject* go = Load(name);
    ASSERT_NE(go, nullptr);
    auto* volume = go->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr) << name;
    EXPECT_TRUE(volume->isTrigger) << name;
  }
  // A prefab that did not load has already ended the test in the loop above, since a failed ASSERT
  // returns from the test body. That is why the result of Load is used here without another check.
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
  // The gate must lie under the door's own root, so that moving or turning the door in a level
  // takes the gate with it.
  EXPECT_TRUE(door->GatePost->transform()->IsChildOf(go->transform()));
  ASSERT_EQ(door->Colliders.size(), 1u);
  ASSERT_TRUE(door->Colliders[0]);
  // The blocking collider has to be solid, because a trigger would let the spy walk through the
  // shut door.
  EXPECT_FALSE(door->Colliders[0]->isTrigger);
  ASSERT_TRUE(door->WaitOpenEffect);
  EXPECT_FALSE(door->WaitOpenEffect->activeSelf());
}

TEST_F(MechanismPrefabs, AnOpenedKeyDoorSinksItsGateUnderTheFloorWhereItStood) {
  // Turned as the levels set their doors into a wall running east to west.
  GameObject* go = Load("KeyDoor");
  ASSERT_NE(go, nullptr);
  // The quarter turn makes the door's local axes differ from the world axes. A gate that slid
  // along the wrong local axis would then show up as a change in world x or z below.
  go->transform()->SetPositionAndRotation({0, 0, 4}, Quaternion::Euler(0, -90, 0));
  auto* door = go->GetComponent<KeyDoor>();
  ASSERT_TRUE(door && door->GatePost);
  Transform* gate = door->GatePost->transform();
  // The shut position is copied before the door opens, because the transform moves during the
  // ticks and the later checks need the starting point.
  const Vector3 shut = gate->position();
  EXPECT_NEAR(shut.y, 1.0f, 1e-4f) << "the shut gate stands on the floor";
  door->DoOpenDoor();
  // Sixty ticks of a sixtieth of a second give the door one second to finish opening. A slower
  // opening would leave the gate too high for the depth check.
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);
  const Vector3 open = gate->position();
  EXPECT_NEAR(open.x, shut.x, 1e-3f) << "the gate leaves the doorway sideways";
  EXPECT_NEAR(open.z, shut.z, 1e-3f) << "the gate leaves the doorway sideways";
  // The shut gate has its centre 1 above the floor it stands on, so its top is the centre plus 1.
  // The centre must end below -1.2: at -1.1 the top would be at -0.1 and the check would fail.
  EXPECT_LT(open.y + 1.0f, -0.2f) << "the opened gate is under the floor slab";
  // The y part of the turned up vector is the cosine of the tilt, so 0.999 allows a lean of about
  // 2.5 degrees.
  EXPECT_GT((gate->rotation() * Vector3::up()).y, 0.999f) << "the gate stands upright";
}

// World-space boxes of the parts a prefab draws (all of them unit cubes, scaled).
std::vector<std::pair<Vector3, Vector3>> DrawnBoxes(const GameObject& root) {
  std::vector<std::pair<Vector3, Vector3>> boxes;
  for (Renderer* part : root.GetComponentsInChildren<Renderer>()) {
    // Corner 0 seeds both bounds, which is why the loop starts at 1. Starting from zero vectors
    // instead would stretch each box to the world origin.
    Vector3 lo = part->transform()->TransformPoint({-0.5f, -0.5f, -0.5f}), hi = lo;
    for (int i = 1; i < 8; ++i) {
      // The three low bits of i pick the sign on x, y and z. For i = 5, binary 101, the corner is
      // (0.5, -0.5, 0.5). Transforming all eight corners keeps the box right for turned parts too,
      // though it is then larger than the part itself.
      const Vector3 p =
          part->transform()->TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    boxes.emplace_back(lo, hi);
  }
  return boxes;
}

TEST_F(MechanismPrefabs, ATrapdoorsShaftHidesAFallingBodyAllTheWayDownToTheKillZone) {
  GameObject* trap = Load("DropTrap");
  GameObject* kill = Load("KillZone");
  ASSERT_TRUE(trap && kill);
  auto* killBox = kill->GetComponent<BoxCollider>();
  ASSERT_NE(killBox, nullptr);
  // The top of the kill box is where a fall ends. The sum adds the box's local centre and half
  // height to the world position, so it holds for a root that is neither scaled nor tilted. A
  // centred box 2 high at y -20 would give -19.
  const float killTop = kill->transform()->position().y + killBox->center.y + killBox->size.y * 0.5f;
  const auto boxes = DrawnBoxes(*trap);
  // A point counts as covered when at least one box holds it. The slack of 0.01 on each face
  // absorbs rounding, so a sample on the seam between two parts does not read as a gap.
  auto drawn = [&](Vector3 p) {
    for (const auto& [lo, hi] : boxes)
      if (p.x >= lo.x - 0.01f && p.x <= hi.x + 0.01f && p.y >= lo.y - 0.01f && p.y <= hi.y + 0.01f &&
          p.z >= lo.z - 0.01f && p.z <= hi.z + 0.01f)
        return true;
    return false;
  };
  // The hole's four sides, from under the floor slab down to where a fall ends.
  for (float y = -0.25f; y > killTop; y -= 0.25f)
    for (float along : {-0.7f, 0.0f, 0.7f})
      for (Vector3 side :
           {Vector3{0.78f, y, along}, Vector3{-0.78f, y, along}, Vector3{along, y, 0.78f}, Vector3{along, y, -0.78f}})
        EXPECT_TRUE(drawn(side)) << "the shaft is open at (" << side.x << ", " << side.y << ", " << side.z << ")";
}

TEST_F(MechanismPrefabs, TheStairsTakeTheSpyAnywhereOnTheirPadUpToTheRails) {
  GameObject* stairs = Load("StairGoal");
  ASSERT_NE(stairs, nullptr);
  auto* goal = stairs->GetComponent<BoxCollider>();
  ASSERT_TRUE(goal && goal->isTrigger);
  // The bounds are in the root's local space, the same space as the local positions of the pad and
  // rails below, so they compare directly wherever the stairs stand.
  const Vector3 lo = goal->center - goal->size * 0.5f, hi = goal->center + goal->size * 0.5f;
  Transform* pad = stairs->transform()->Find("Pad");
  ASSERT_NE(pad, nullptr);
  // The drawn parts are unit cubes, so half the local scale is the half extent.
  const Vector3 padHalf = pad->localScale() * 0.5f;
  EXPECT_LE(lo.x, pad->localPosition().x - padHalf.x);
  EXPECT_GE(hi.x, pad->localPosition().x + padHalf.x);
  EXPECT_LE(lo.z, pad->localPosition().z - padHalf.z);
  EXPECT_GE(hi.z, pad->localPosition().z + padHalf.z);
  for (const char* name : {"RailLeft", "RailRight"}) {
    Transform* rail = stairs->transform()->Find(name);
    ASSERT_NE(rail, nullptr);
    // The inner face of a rail is its distance from the middle less half its width. Taking the
    // absolute value lets either rail test both sides: a rail at x -1 and 0.2 wide has its face at
    // 0.9, so the goal must reach from -0.9 to 0.9.
    EXPECT_GE(hi.x, std::fabs(rail->localPosition().x) - rail->localScale().x * 0.5f) << name;
    EXPECT_LE(lo.x, -(std::fabs(rail->localPosition().x) - rail->localScale().x * 0.5f)) << name;
  }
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
  // The list must hold a pose before the next lines index its first entry.
  ASSERT_FALSE(animator->poses.empty());
  EXPECT_EQ(animator->poses[0].parameter, "isON");
  // A negative y means that the pose bound to isON lowers the plate.
  EXPECT_LT(animator->poses[0].position.y, 0.0f);
}

TEST_F(MechanismPrefabs, CrateBreaksIntoFragmentTaggedPieces) {
  GameObject* go = Load("Crate");
  ASSERT_NE(go, nullptr);
  auto* link = go->GetComponent<FracturedLink>();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->Trigger);
  ASSERT_TRUE(link->FracturedObject);
  // The pieces start hidden, since breaking the crate is what shows them.
  EXPECT_FALSE(link->FracturedObject->activeSelf());
  int pieces = 0;
  // The walk covers the direct children, so a piece nested deeper would be neither counted nor
  // checked for its tag.
  for (Transform* piece : link->FracturedObject->transform()->children()) {
    EXPECT_EQ(piece->gameObject()->tag(), "Fragment") << piece->gameObject()->name();
    ++pieces;
  }
  EXPECT_GE(pieces, 4);
}

TEST_F(MechanismPrefabs, KillZoneAndStairGoalPointIntoThemselves) {
  GameObject* zone = Load("KillZone");
  ASSERT_NE(zone, nullptr);
  auto* area = zone->GetComponent<DeathArea>();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->WhiteHole);
  // The point where bodies are parked lies lower than the zone itself. Both heights are world
  // heights, so the comparison holds whatever the parenting.
  EXPECT_LT(area->WhiteHole->position().y, zone->transform()->position().y);

  GameObject* goal = Load("StairGoal");
  ASSERT_NE(goal, nullptr);
  auto* stair = goal->GetComponent<Stair>();
  ASSERT_NE(stair, nullptr);
  // The four references are unwrapped to plain pointers so that one loop can check them. Each must
  // be set before IsChildOf is called on it, and must belong to this prefab so that the points
  // move with the stairs.
  for (Transform* point : {stair->step.get(), stair->step1.get(), stair->step2.get(), stair->step3.get()}) {
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsChildOf(goal->transform()));
  }
  EXPECT_TRUE(goal->GetComponent<Collider>()->isTrigger);
}

}  // namespace
}  // namespace tiptoe::testing
