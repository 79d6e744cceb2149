#pragma once
#include <string>

#include "app/options.h"

namespace tiptoe {
class World;
class ReplaySession;
// Runs frames until the window closes, the game asks to quit, a quit signal arrives, --frames have
// run or the replay is over. Returns the process exit status. `session` (may be none) records and
// replays.
int RunGame(World& world, const Options& options, ReplaySession* session);
int RunWindowed(World& world, const Options& options, ReplaySession* session);
// Plays without a window when one was asked for but cannot be had, saying why.
int RunWithoutWindow(World& world, const Options& options, ReplaySession* session, const std::string& why);
// Why a frame loop stopped, for the log.
void LogQuitSignal();
// True once the run must end between frames: a quit signal (logged) or a quit the game asked for.
bool RunMustEnd(const World& world);
}  // namespace tiptoe
