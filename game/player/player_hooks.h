#pragma once
// Plugs the spy into the replay's end probe (how a level ended: "won", "caught", "shocked",
// "fell", "lost"), which the input library leaves open for it.

namespace tiptoe {

class World;

void InstallPlayerHooks(World& world);

}  // namespace tiptoe
