#include "app/solver/floor_map.h"

#include <cmath>
#include <deque>

#include "game/levels/floor_grid.h"

namespace tiptoe {
namespace {

constexpr float kSquare = 0.25f;
constexpr float kReach = 12.0f;     // metres around the goal sampled each way
constexpr double kUnreached = 6.0;  // added to the straight line where the map has no way

}  // namespace

void FloorMap::Build(Vector3 goal) {
  goal_ = goal;
  const FloorGrid grid = SampleFloor(goal, kReach, kSquare);
  minX_ = grid.minX, minZ_ = grid.minZ;
  width_ = grid.width, depth_ = grid.depth;
  const std::vector<bool>& open = grid.open;
  distance_.assign(open.size(), -1);
  // The stairs' own squares are steps, not floor: the walk ends at the nearest open squares.
  std::deque<int> queue;
  const int start = Index(goal);
  if (start < 0) return;
  distance_[static_cast<size_t>(start)] = 0;
  queue.push_back(start);
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % width_, z = i / width_;
    for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, nz = z + dz;
      if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
      const size_t n = static_cast<size_t>(nz * width_ + nx);
      if (distance_[n] >= 0) continue;
      // Out of the stairs' block the walk keeps to open floor.
      const bool nearGoal =
          std::hypot(static_cast<float>(nx - start % width_), static_cast<float>(nz - start / width_)) * kSquare < 1.2f;
      if (!open[n] && !nearGoal) continue;
      distance_[n] = distance_[static_cast<size_t>(i)] + kSquare;
      queue.push_back(static_cast<int>(n));
    }
  }
}

int FloorMap::Index(Vector3 at) const {
  const int x = static_cast<int>(std::floor((at.x - minX_) / kSquare));
  const int z = static_cast<int>(std::floor((at.z - minZ_) / kSquare));
  if (x < 0 || z < 0 || x >= width_ || z >= depth_) return -1;
  return z * width_ + x;
}

double FloorMap::Distance(Vector3 at) const {
  const double straight = std::hypot(at.x - goal_.x, at.z - goal_.z);
  const int i = Index(at);
  if (i < 0 || distance_[static_cast<size_t>(i)] < 0) return straight + kUnreached;
  return std::max<double>(distance_[static_cast<size_t>(i)], straight);
}

}  // namespace tiptoe
