#pragma once
// The analytics of the economy: a chest key found in a gift box is a level event ("Gift"). The
// screen hub and the spy follow the record's events themselves (game/progress/economy_events.h).

namespace tiptoe {

class World;

// Subscribes the analytics to the economy events of `world`.
void InstallEconomyAnalytics(World& world);
// The same for the running world; does nothing when no world runs.
void InstallEconomyAnalytics();

}  // namespace tiptoe
