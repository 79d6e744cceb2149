/*
 * Keeps enabled markers in a per-world registry, added on enable and removed on disable, and hands
 * out its last entry, or null when empty.
 */
#include "game/player/top_keeper_base.h"

#include "engine/core/component_registry.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(TopKeeperBase) {}

void TopKeeperBase::OnEnable() { RegistryOf<TopKeeperBase>(*world()).Add(this); }
void TopKeeperBase::OnDisable() { RegistryOf<TopKeeperBase>(*world()).Remove(this); }

TopKeeperBase* TopKeeperBase::Current(World& world) {
  const auto& items = RegistryOf<TopKeeperBase>(world).items();
  return items.empty() ? nullptr : items.back();
}

}  // namespace tiptoe
