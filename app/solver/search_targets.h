#pragma once
// The places a search walks the spy to: the stairs, and every pickup (key, uniform, gift box),
// prison cell with a card and switch plate of the level, each with the floor's ways to it. Which
// of them matter, in what order and when, the search finds out by playing: a walk is only an
// input, and the game decides where it leads.
#include <string>
#include <vector>

#include "app/solver/floor_map.h"
#include "engine/core/object.h"

namespace tiptoe {

class World;
class GameObject;

struct SearchTarget {
  std::string what;  // the component that makes it a target ("Key", "ElecSwitch" ...)
  Ref<GameObject> object;
  FloorMap map;
  bool plate = false;  // a switch plate, which a pushed body may hold down too
  // Whether it is still there to walk to: a pickup taken is gone.
  bool present() const;
};

// The eight stick directions of the search, whose short form reads back as the same float, so
// that a replay file written from a plan is the plan.
inline constexpr Vector2 kSearchSticks[] = {{1, 0},       {0, 1},        {-1, 0},       {0, -1},
                                            {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
// The one of them nearest to `way` on the ground plane (the stick's x is the world's x, its y the
// world's z).
Vector2 StickToward(Vector2 way);

// The targets of the level now in `world`, the stairs first; the floor is sampled once over the
// span from `spy` to every one of them.
std::vector<SearchTarget> FindSearchTargets(const World& world, Vector3 spy);

}  // namespace tiptoe
