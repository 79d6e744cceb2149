/*
 * Collects the level's walk targets by component type, then gives each its own floor map, all
 * built from one shared floor sample. StickToward stands apart: it turns a direction into one of
 * the search's fixed sticks.
 */
#include "app/solver/search_targets.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/guards/prison.h"
#include "game/levels/floor_grid.h"
#include "game/mechanisms/pickups.h"
#include "game/mechanisms/stair.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {
namespace {

constexpr float kMargin = 4.0f;  // metres sampled beyond the outermost target

template <class T>
void Collect(const World& world, std::vector<SearchTarget>& out) {
  for (T* component : world.FindObjectsOfType<T>()) {
    if (component->gameObject()->isTemplate()) continue;
    SearchTarget t;
    t.what = component->Type().name();
    t.object.reset(component->gameObject());
    // Settled by the type asked for, while `what` takes the name of the component's own type.
    t.plate = std::is_base_of_v<TrapSwitch, T>;
    out.push_back(std::move(t));
  }
}

}  // namespace

Vector2 StickToward(Vector2 way) {
  Vector2 best = kSearchSticks[0];
  float bestDot = -1e30f;
  for (Vector2 s : kSearchSticks) {
    // Dividing by the stick's length keeps diagonals comparable: for (1, 0.2), stick (1, 0) scores
    // 1 and (0.7, 0.7) about 0.85. The length of `way` does not matter, but a zero `way` ties
    // everywhere and yields the first stick.
    const float dot = (s.x * way.x + s.y * way.y) / std::hypot(s.x, s.y);
    if (dot > bestDot) best = s, bestDot = dot;
  }
  return best;
}

bool SearchTarget::present() const {
  const GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

std::vector<SearchTarget> FindSearchTargets(const World& world, Vector3 spy) {
  std::vector<SearchTarget> targets;
  Collect<Stair>(world, targets);
  Collect<Key>(world, targets);
  Collect<Uniform>(world, targets);
  Collect<GiftBox>(world, targets);
  Collect<Prison>(world, targets);
  Collect<TrapSwitch>(world, targets);
  if (targets.empty()) return targets;
  // The bounds start at the spy, so the sample covers the way from there too.
  float minX = spy.x, maxX = spy.x, minZ = spy.z, maxZ = spy.z;
  for (const SearchTarget& t : targets) {
    const Vector3 at = t.object->transform()->position();
    minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
    minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
  }
  const Vector3 centre{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};
  // The sample is a square around the centre, sized by the longer span: 10 m by 4 m gives 5 + 4 =
  // 9 m each way.
  const float reach = std::max(maxX - minX, maxZ - minZ) / 2 + kMargin;
  const FloorGrid grid = SampleFloor(centre, reach, FloorMap::kSquare);
  for (SearchTarget& t : targets) t.map.Build(grid, t.object->transform()->position());
  return targets;
}

}  // namespace tiptoe
