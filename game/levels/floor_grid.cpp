/*
 * Samples a square patch of level into cells marked open or blocked. SampleFloor lays out the grid
 * and casts one ray down through each cell's centre; Index and Centre then convert between world
 * positions and cell numbers, which run along x first, then z.
 */
#include "game/levels/floor_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/mechanisms/key_door.h"
#include "game/mechanisms/switch_door.h"

namespace tiptoe {
namespace {

constexpr float kFloorTop = 0.3f;  // a first hit lower than this is floor

// Climbs the parents, so a collider deep inside a door still counts as the door.
bool InDoor(const GameObject* go, FloorPassage passage) {
  for (; go; go = go->parentObject()) {
    if (go->GetComponent<KeyDoor>()) return true;
    if (passage.switchDoorsOpen && go->GetComponent<SwitchDoor>()) return true;
  }
  return false;
}

// Examines every hit, not just the first: the cell needs a floor hit and nothing higher than
// kFloorTop. The ray spans heights 3 down to -1, so a cell with no hit there is closed.
bool Open(Vector3 at, FloorPassage passage) {
  bool floor = false;
  float highest = -1e9f;
  for (const RaycastHit& hit : Physics::RaycastAll({at.x, 3.0f, at.z}, {0, -1, 0}, 4.0f, Physics::DefaultRaycastLayers,
                                                   QueryTriggerInteraction::Ignore)) {
    const GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    // The figures stand on the floor; they are not part of it.
    if (go && (go->CompareTag("Player") || go->CompareTag("Police") || go->CompareTag("NPC"))) continue;
    if (InDoor(go, passage)) continue;
    if (hit.point.y <= kFloorTop) floor = true;
    highest = std::max(highest, hit.point.y);
  }
  return floor && highest <= kFloorTop;
}

}  // namespace

int FloorGrid::Index(Vector3 at) const {
  // Floored before the cast, which would round towards zero: -0.4 must become -1 and be rejected,
  // not land in cell 0.
  const int x = static_cast<int>(std::floor((at.x - minX) / square));
  const int z = static_cast<int>(std::floor((at.z - minZ) / square));
  if (x < 0 || z < 0 || x >= width || z >= depth) return -1;
  return z * width + x;
}

// The index is not checked, so a caller must first sort out the -1 that Index gives for outside
// positions.
Vector3 FloorGrid::Centre(int index) const {
  const int x = index % width, z = index / width;
  return {minX + (static_cast<float>(x) + 0.5f) * square, 0, minZ + (static_cast<float>(z) + 0.5f) * square};
}

FloorGrid SampleFloor(Vector3 centre, float reach, float square, FloorPassage passage) {
  FloorGrid grid;
  grid.minX = centre.x - reach, grid.minZ = centre.z - reach;
  grid.square = square;
  // Rounds down: a reach of 1 with squares of 0.3 gives 6 cells, leaving 0.2 uncovered on the far
  // side.
  grid.width = grid.depth = static_cast<int>(2 * reach / square);
  grid.open.resize(static_cast<size_t>(grid.width * grid.depth));
  for (int i = 0; i < grid.width * grid.depth; ++i) grid.open[static_cast<size_t>(i)] = Open(grid.Centre(i), passage);
  return grid;
}

}  // namespace tiptoe
