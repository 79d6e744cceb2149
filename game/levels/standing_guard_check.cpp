#include "game/levels/standing_guard_check.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/config/game_config.h"
#include "game/config/game_enums.h"
#include "game/config/levels_config.h"
#include "game/guards/police.h"
#include "game/guards/prison.h"
#include "game/levels/floor_grid.h"
#include "game/mechanisms/door_switch.h"
#include "game/mechanisms/drop_switches.h"
#include "game/mechanisms/pickups.h"
#include "game/mechanisms/stair.h"
#include "game/mechanisms/trap_switch.h"
#include "game/player/player.h"

namespace tiptoe {
namespace {

constexpr float kSquare = 0.25f;
// Room around the spy, the stairs and the guards for the walls and the floor between them.
constexpr float kMargin = 8.0f;
// The stairs' own squares are steps, not floor: a walk that comes this near has arrived.
constexpr float kStairsReach = 1.2f;
// Nearer than this to its post, a path point moves the guard nowhere (it counts as arrived).
constexpr float kPostReach = 0.1f;

bool IsCard(int32_t item) {
  return item == static_cast<int32_t>(ItemType::GUN) || item == static_cast<int32_t>(ItemType::STEALTH_POTION) ||
         item == static_cast<int32_t>(ItemType::SMALLER_POTION);
}

// The ways a level lets the spy by a guard it cannot walk round, each with why it counts:
bool GivesWayPast(const std::vector<GameObject*>& objects, int level) {
  for (const GameObject* go : objects) {
    // A cell hands out a card: the gun knocks the guard out, the potions hide or shrink the spy.
    if (go->GetComponent<Prison>()) return true;
    // Guards do not see a spy in uniform.
    if (go->GetComponent<Uniform>()) return true;
    // Electric plates, trapdoors, wind, pistons and infrared beams take guards down when a switch
    // fires them. A door switch only opens a way, which the walk already counts as open.
    for (const TrapSwitch* plate : go->GetComponents<TrapSwitch>())
      if (!dynamic_cast<const DoorSwitch*>(plate)) return true;
    if (go->GetComponent<DropAutoSwitch>()) return true;
  }
  // A card the level table unlocks on this level or an earlier one is in the player's hand.
  if (const auto* levels = GameConfig::Instance().GetConfig<LevelsConfig>())
    for (const LevelData& row : levels->rewards)
      if (row.level <= level && IsCard(row.unLockItem)) return true;
  return false;
}

// A guard that watches from one post for the whole level: it never walks (no speed, or no point
// of its path away from its post) and starts in a state in which it looks.
bool StandsForGood(const Police& guard) {
  if (!guard.View) return false;
  if (guard.State != PoliceState::Normal && guard.State != PoliceState::WaitEvent) return false;
  if (guard.MoveSpeed <= 0) return true;
  const Vector3 post = guard.View->transform()->position();
  for (const Ref<Transform>& point : guard.Path)
    if (point && Police::GetHorizontalDistance(point->position(), post) >= kPostReach) return false;
  return true;
}

struct Walk {
  const FloorGrid& grid;
  int start;
  Vector3 stairs;

  bool NearStairs(int square) const {
    const Vector3 c = grid.Centre(square);
    return std::hypot(c.x - stairs.x, c.z - stairs.z) < kStairsReach;
  }

  // Fills from the start over open squares no guard in `watching` sees; `visited` gets what the
  // fill reached. True when it reached the stairs.
  bool Reaches(const std::vector<const std::vector<bool>*>& watching, std::vector<bool>& visited) const {
    auto watched = [&](size_t square) {
      return std::any_of(watching.begin(), watching.end(),
                         [&](const std::vector<bool>* seen) { return (*seen)[square]; });
    };
    visited.assign(grid.open.size(), false);
    if (watched(static_cast<size_t>(start))) return false;
    std::deque<int> queue{start};
    visited[static_cast<size_t>(start)] = true;
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop_front();
      if (NearStairs(i)) return true;
      const int x = i % grid.width, z = i / grid.width;
      for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, nz = z + dz;
        if (nx < 0 || nz < 0 || nx >= grid.width || nz >= grid.depth) continue;
        const int n = nz * grid.width + nx;
        const size_t s = static_cast<size_t>(n);
        if (visited[s] || (!grid.open[s] && !NearStairs(n)) || watched(s)) continue;
        visited[s] = true;
        queue.push_back(n);
      }
    }
    return false;
  }
};

std::vector<bool> SeenSquares(const FloorGrid& grid, const Police& guard, float spyHeight) {
  std::vector<bool> seen(grid.open.size(), false);
  const Vector3 eye = guard.View->transform()->position();
  for (size_t i = 0; i < seen.size(); ++i) {
    if (!grid.open[i]) continue;
    Vector3 at = grid.Centre(static_cast<int>(i));
    // Cheap before the sight ray: most of the floor lies beyond the guard's range.
    if (Police::GetHorizontalDistance(at, eye) > guard.CheckDistance) continue;
    at.y = spyHeight;
    seen[i] = guard.WouldSee(at);
  }
  return seen;
}

}  // namespace

std::vector<GuardFault> StandingGuardFaults(const World& world, int level) {
  std::vector<GameObject*> objects;
  const Player* spy = nullptr;
  const Stair* stairs = nullptr;
  std::vector<const Police*> standing;
  for (const auto& go : world.objects()) {
    if (go->isTemplate() || go->destroyed()) continue;
    objects.push_back(go.get());
    if (!spy) spy = go->GetComponent<Player>();
    if (!stairs) stairs = go->GetComponent<Stair>();
    for (const Police* guard : go->GetComponents<Police>())
      if (StandsForGood(*guard)) standing.push_back(guard);
  }
  if (!spy || !stairs || standing.empty() || GivesWayPast(objects, level)) return {};

  const Vector3 from = spy->transform()->position(), to = stairs->transform()->position();
  float minX = std::min(from.x, to.x), maxX = std::max(from.x, to.x);
  float minZ = std::min(from.z, to.z), maxZ = std::max(from.z, to.z);
  for (const Police* guard : standing) {
    const Vector3 at = guard->View->transform()->position();
    minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
    minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
  }
  const Vector3 centre((minX + maxX) / 2, 0, (minZ + maxZ) / 2);
  const float reach = std::max(maxX - minX, maxZ - minZ) / 2 + kMargin;
  // Loaded objects have not been through a physics step yet.
  Physics::SyncTransforms();
  // A door a switch opens counts as open too: only the guards are judged here.
  const FloorGrid grid = SampleFloor(centre, reach, kSquare, {.switchDoorsOpen = true});
  const int start = grid.Index(from);
  if (start < 0) return {};
  const Walk walk{grid, start, to};

  std::vector<std::vector<bool>> seen;
  for (const Police* guard : standing) seen.push_back(SeenSquares(grid, *guard, from.y));
  std::vector<const std::vector<bool>*> all;
  for (const auto& s : seen) all.push_back(&s);
  std::vector<bool> visited;
  if (walk.Reaches(all, visited)) return {};
  // Without any guard the floor itself may have no walk (a way only a trap or a crate opens); that
  // is the search's to judge.
  std::vector<bool> floorWalk;
  if (!walk.Reaches({}, floorWalk)) return {};

  // The guards that shut the way on their own; when only several together do, every one whose
  // view lies across the open walk.
  std::vector<size_t> blocking;
  for (size_t g = 0; g < standing.size(); ++g) {
    std::vector<const std::vector<bool>*> others;
    for (size_t o = 0; o < seen.size(); ++o)
      if (o != g) others.push_back(&seen[o]);
    if (walk.Reaches(others, visited)) blocking.push_back(g);
  }
  if (blocking.empty())
    for (size_t g = 0; g < standing.size(); ++g)
      for (size_t i = 0; i < floorWalk.size(); ++i)
        if (floorWalk[i] && seen[g][i]) {
          blocking.push_back(g);
          break;
        }
  std::vector<GuardFault> faults;
  for (size_t g : blocking)
    faults.push_back({standing[g]->gameObject(),
                      "Police: no way to the stairs passes this standing guard's view, and the level gives no "
                      "card, uniform or trap to get by it"});
  return faults;
}

}  // namespace tiptoe
