/*
 * Gives the world's ReplayEndProbe the LevelOutcome function to ask for the ending.
 */
#include "game/player/player_hooks.h"

#include "engine/core/world.h"
#include "engine/input/replay_end_probe.h"
#include "game/player/player.h"

namespace tiptoe {

void InstallPlayerHooks(World& world) { world.GetSystem<ReplayEndProbe>().SetProbe(LevelOutcome); }

}  // namespace tiptoe
