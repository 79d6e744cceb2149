#pragma once
// A guard that never leaves its post can shut a level for good: when every walk from the spy's
// start to the stairs crosses its view, only an item card, a uniform or a trap gets the spy by.
// A patrolling guard is passed by timing, which only a search can judge, so it is left alone.
#include <string>
#include <vector>

namespace tiptoe {

class GameObject;
class World;

struct GuardFault {
  const GameObject* guard;  // the object carrying the guard's Police
  std::string what;
};

// The standing guards of the level held by `world` that no walk to the stairs gets past, when
// the level gives no way by them. `level` is the level's number (0 for a scene that is not a
// numbered level), which decides the cards the player already holds.
std::vector<GuardFault> StandingGuardFaults(const World& world, int level);

}  // namespace tiptoe
