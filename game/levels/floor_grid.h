#pragma once
// The walkable floor of the current World on a square grid, sampled by rays straight down: a
// square is open where the first solid thing a ray meets is floor (low), shut where it is a wall
// or a crate, or nothing (a hole). The figures are not part of the floor, and locked doors count
// as open: the way to the stairs often leads through one, once its key is held. The solver's
// sense of distance and the level checker's routes both walk this grid.
#include <vector>

#include "engine/core/math.h"

namespace tiptoe {

struct FloorGrid {
  float minX = 0, minZ = 0;
  float square = 0;
  int width = 0, depth = 0;
  std::vector<bool> open;  // row by row along z, `width` squares a row

  // The square holding `at`, or -1 outside the grid.
  int Index(Vector3 at) const;
  // The middle of square `index` on the ground plane (y 0).
  Vector3 Centre(int index) const;
};

// What else the walk may pass besides locked doors.
struct FloorPassage {
  // Doors a switch opens: the level checker asks where a walk can go once every switch was used.
  bool switchDoorsOpen = false;
};

// Samples the floor of the current World on squares of `square` metres, `reach` metres each way
// around `centre`.
FloorGrid SampleFloor(Vector3 centre, float reach, float square, FloorPassage passage = {});

}  // namespace tiptoe
