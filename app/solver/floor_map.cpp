#include "app/solver/floor_map.h"

#include <cmath>
#include <functional>
#include <queue>

namespace tiptoe {
namespace {

constexpr float kReach = 12.0f;      // metres around the goal sampled each way
constexpr double kUnreached = 6.0;   // added to the straight line where the map has no way
constexpr float kGoalBlock = 1.2f;   // metres around the goal passable whatever stands there
constexpr float kBesideWall = 3.0f;  // the cost of a square next to a shut one, as squares
constexpr int kLookAhead = 5;        // squares followed ahead to pick the way to walk
constexpr float kArrived = 0.3f;     // metres from the goal that count as there

constexpr std::pair<int, int> kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void FloorMap::Build(Vector3 goal) { Build(SampleFloor(goal, kReach, FloorMap::kSquare), goal); }

void FloorMap::Build(const FloorGrid& grid, Vector3 goal) {
  goal_ = goal;
  grid_ = grid;
  const int width = grid_.width, depth = grid_.depth;
  distance_.assign(grid_.open.size(), -1);
  const int start = grid_.Index(goal);
  if (start < 0) return;
  const int sx = start % width, sz = start / width;
  auto passable = [&](int x, int z) {
    if (x < 0 || z < 0 || x >= width || z >= depth) return false;
    if (grid_.open[static_cast<size_t>(z * width + x)]) return true;
    return std::hypot(static_cast<float>(x - sx), static_cast<float>(z - sz)) * grid_.square < kGoalBlock;
  };
  auto cost = [&](int x, int z) {
    for (auto [dx, dz] : kSteps)
      if (!passable(x + dx, z + dz)) return kBesideWall;
    return 1.0f;
  };
  // Dijkstra from the goal outwards; ties broken by square index, so every machine walks alike.
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  distance_[static_cast<size_t>(start)] = 0;
  queue.push({0.0f, start});
  while (!queue.empty()) {
    auto [d, i] = queue.top();
    queue.pop();
    if (d > distance_[static_cast<size_t>(i)]) continue;
    const int x = i % width, z = i / width;
    for (auto [dx, dz] : kSteps) {
      const int nx = x + dx, nz = z + dz;
      if (!passable(nx, nz)) continue;
      // A diagonal step may not cut a corner.
      if (dx != 0 && dz != 0 && (!passable(x + dx, z) || !passable(x, z + dz))) continue;
      const float step = (dx != 0 && dz != 0 ? 1.41421356f : 1.0f) * grid_.square * cost(nx, nz);
      const size_t n = static_cast<size_t>(nz * width + nx);
      if (distance_[n] >= 0 && distance_[n] <= d + step) continue;
      distance_[n] = d + step;
      queue.push({d + step, static_cast<int>(n)});
    }
  }
}

int FloorMap::Reached(Vector3 at) const {
  const int i = grid_.Index(at);
  if (i >= 0 && distance_[static_cast<size_t>(i)] >= 0) return i;
  if (grid_.width == 0) return -1;
  // The spy's middle may stand over a square the rays called shut (the edge of a crate or wall).
  const int x = static_cast<int>(std::floor((at.x - grid_.minX) / grid_.square));
  const int z = static_cast<int>(std::floor((at.z - grid_.minZ) / grid_.square));
  int best = -1;
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx) {
      const int nx = x + dx, nz = z + dz;
      if (nx < 0 || nz < 0 || nx >= grid_.width || nz >= grid_.depth) continue;
      const int n = nz * grid_.width + nx;
      const float d = distance_[static_cast<size_t>(n)];
      if (d >= 0 && (best < 0 || d < distance_[static_cast<size_t>(best)])) best = n;
    }
  return best;
}

double FloorMap::Distance(Vector3 at) const {
  const double straight = std::hypot(at.x - goal_.x, at.z - goal_.z);
  const int i = grid_.Index(at);
  if (i < 0 || distance_[static_cast<size_t>(i)] < 0) return straight + kUnreached;
  return std::max<double>(distance_[static_cast<size_t>(i)], straight);
}

std::optional<Vector2> FloorMap::Toward(Vector3 at) const {
  if (std::hypot(at.x - goal_.x, at.z - goal_.z) < kArrived) return std::nullopt;
  int i = Reached(at);
  if (i < 0) return std::nullopt;
  for (int step = 0; step < kLookAhead && distance_[static_cast<size_t>(i)] > 0; ++step) {
    const int x = i % grid_.width, z = i / grid_.width;
    int next = i;
    for (auto [dx, dz] : kSteps) {
      const int nx = x + dx, nz = z + dz;
      if (nx < 0 || nz < 0 || nx >= grid_.width || nz >= grid_.depth) continue;
      const int n = nz * grid_.width + nx;
      const float d = distance_[static_cast<size_t>(n)];
      if (d >= 0 && d < distance_[static_cast<size_t>(next)]) next = n;
    }
    if (next == i) break;
    i = next;
  }
  const Vector3 ahead = distance_[static_cast<size_t>(i)] == 0 ? goal_ : grid_.Centre(i);
  const Vector2 way{ahead.x - at.x, ahead.z - at.z};
  if (std::hypot(way.x, way.y) < 1e-3f) return std::nullopt;
  return way;
}

}  // namespace tiptoe
