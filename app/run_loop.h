#pragma once
#include <string>

#include "app/options.h"

namespace tiptoe {
class World;
// Runs frames until the window closes, the game asks to quit or --frames have run. Returns the
// process exit status.
int RunGame(World& world, const Options& options);
int RunWindowed(World& world, const Options& options);
// Plays without a window when one was asked for but cannot be had, saying why.
int RunWithoutWindow(World& world, const Options& options, const std::string& why);
}  // namespace tiptoe
