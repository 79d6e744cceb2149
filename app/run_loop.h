#pragma once
#include "app/options.h"

namespace tiptoe {
class World;
// Runs frames until the window closes, the game asks to quit or --frames have run. Returns the
// process exit status.
int RunGame(World& world, const Options& options);
int RunWindowed(World& world, const Options& options);
}  // namespace tiptoe
