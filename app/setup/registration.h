#pragma once
#include <string>

namespace tiptoe {
class World;
// Makes every component class and asset type known to scene files, installs the scene loader and
// reads the build list. False, with the reason, when the game's data cannot be used.
bool PrepareWorld(World& world, std::string* error);
}  // namespace tiptoe
