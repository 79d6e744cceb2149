#pragma once
// The walking distance to a goal over the level's floor (FloorGrid), as the search's sense of
// progress and the way its walks take: a straight line through a wall would send the spy to the
// wrong side of the wall. Locked doors count as open: the way to the stairs often leads through
// one, once its key is held. The walk keeps off walls where it can (a square beside a shut one
// costs more), since the spy is wider than a square and catches on corners. A square the walk
// cannot reach gets the straight line plus a penalty.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/floor_grid.h"

namespace tiptoe {

class FloorMap {
 public:
  // The side of the floor's squares, metres.
  static constexpr float kSquare = 0.25f;

  // The walks over `grid` to `goal`. The goal's own squares need not be floor: the stairs are
  // steps, a plate or a pickup may stand on the floor.
  void Build(const FloorGrid& grid, Vector3 goal);
  // Samples the floor of the current World around `goal` and builds the walks to it.
  void Build(Vector3 goal);
  // Metres from `at` to the goal along open squares.
  double Distance(Vector3 at) const;
  // Which way to walk from `at` to follow the way to the goal a metre or so ahead, on the ground
  // plane (x, z); none where the way is not known or the goal is reached.
  std::optional<Vector2> Toward(Vector3 at) const;
  Vector3 goal() const { return goal_; }

 private:
  // The nearest square around `at` the walk reaches, or -1.
  int Reached(Vector3 at) const;
  Vector3 goal_;
  FloorGrid grid_;
  std::vector<float> distance_;  // < 0: not reached
};

}  // namespace tiptoe
