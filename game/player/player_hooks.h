#pragma once
// Plugs the spy into the replay's end probe (how a level ended: "won", or the word of the loss's
// cause), which the input library leaves open for it.

namespace tiptoe {

class World;

void InstallPlayerHooks(World& world);

}  // namespace tiptoe
