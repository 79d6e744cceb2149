/*
 * Finds the level flow in charge of a world through that world's registry of enlisted flows. A
 * null world, an absent registry and an empty one all give null, which CurrentLevel turns into 0.
 */
#include "game/play/level_flow.h"

#include "engine/core/component_registry.h"
#include "engine/core/world.h"

namespace tiptoe {

LevelFlow* LevelFlow::Of(const World* world) {
  if (!world) return nullptr;
  const auto* listed = world->FindSystem<ComponentRegistry<LevelFlow>>();
  // The registry can remain after its last flow has left, so emptiness is tested before back().
  return listed && !listed->items().empty() ? listed->items().back() : nullptr;
}

LevelFlow* LevelFlow::Current() { return Of(World::Current()); }

int LevelFlow::CurrentLevel() {
  const LevelFlow* flow = Current();
  return flow ? flow->GetCurrentLevel() : 0;
}

void LevelFlow::Enlist(World& world, LevelFlow& flow) { RegistryOf<LevelFlow>(world).Add(&flow); }

void LevelFlow::Leave(World& world, LevelFlow& flow) { RegistryOf<LevelFlow>(world).Remove(&flow); }

}  // namespace tiptoe
