#pragma once
#include <string>

namespace tiptoe {
class World;
// The level's end from its MyGameManager: Finished with a win is "won", without one "lost";
// "" before that or without a manager.
std::string DefaultEndProbe(World& world);
}  // namespace tiptoe
