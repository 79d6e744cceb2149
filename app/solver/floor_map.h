#pragma once
// The walking distance to the stairs over the level's floor, as the search's sense of progress: a
// straight line through a wall would send it to the wrong side of the wall. The floor is sampled
// on a grid of 0.25 m by rays straight down; a square is open where the first solid thing a ray
// meets is floor (low), shut where it is a wall or a crate, or nothing (a hole). Locked doors
// count as open: the way to the stairs often leads through one, once its key is held. The
// distance runs through open squares; a square the walk cannot reach gets the straight line
// plus a penalty.
#include <vector>

#include "engine/core/math.h"

namespace tiptoe {

class FloorMap {
 public:
  // Samples the floor of the current World around `goal`.
  void Build(Vector3 goal);
  // Metres from `at` to the goal along open squares.
  double Distance(Vector3 at) const;

 private:
  int Index(Vector3 at) const;
  Vector3 goal_;
  float minX_ = 0, minZ_ = 0;
  int width_ = 0, depth_ = 0;
  std::vector<float> distance_;  // < 0: not reached
};

}  // namespace tiptoe
