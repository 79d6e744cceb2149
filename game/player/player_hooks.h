#pragma once
// Plugs the spy into what the lower libraries leave open for it: the economy's item-card and skin
// hooks (a used card acts on the spy, a skin put on dresses it) and the replay's end probe (how a
// level ended: "won", or the word of the loss's cause).

namespace tiptoe {

class World;

void InstallPlayerHooks(World& world);

}  // namespace tiptoe
