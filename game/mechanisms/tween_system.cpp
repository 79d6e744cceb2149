/*
 * Asks the world for its TweenManager and drops the result, since only the request matters;
 * without a world nothing happens.
 */
#include "game/mechanisms/tween_system.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace tiptoe {
void PrepareTweenSystem(const Component& component) {
  if (World* world = component.world()) world->GetSystem<TweenManager>();
}
}  // namespace tiptoe
