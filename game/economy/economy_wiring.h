#pragma once
// Plugs the screen hub's notifications and the analytics into the progress record's economy hooks.

namespace tiptoe {

class World;

// Fills the hub and analytics hooks of `world` (EconomyHooks); the spy hooks stay as they are.
void InstallEconomyHooks(World& world);
// The same for the running world; does nothing when no world runs.
void InstallEconomyHooks();

}  // namespace tiptoe
