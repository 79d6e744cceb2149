/*
 * Connects the economy hooks of a world to the screen hub and the analytics. The hub is looked up
 * at each call instead of being stored at installation, so the hooks keep working when another hub
 * becomes current.
 */
#include "game/economy/economy_wiring.h"

#include "engine/core/world.h"
#include "game/progress/economy_hooks.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// The hub of the current scene, if any: a scene without one skips the raising call.
template <class... Args>
auto OnHub(void (UIManager::*operation)(Args...)) {
  // Captures only the member function pointer, so the hook holds no pointer to a hub that may be
  // destroyed.
  return [operation](Args... args) {
    if (UIManager* hub = UIManager::Instance()) (hub->*operation)(args...);
  };
}

}  // namespace

void InstallEconomyHooks(World& world) {
  EconomyHooks& hooks = world.GetSystem<EconomyHooks>();
  hooks.goldChanged = OnHub(&UIManager::OnGoldChanged);
  hooks.itemChanged = OnHub(&UIManager::OnItemChanged);
  hooks.itemUnlock = OnHub(&UIManager::OnItemUnlock);
  hooks.chanceChanged = OnHub(&UIManager::OnChanceChanged);
  hooks.skinChanged = OnHub(&UIManager::OnSkinChanged);
  hooks.levelEvent = [](const std::string& name) { SDKManager::instance().sendGameActEvent(name); };
}

void InstallEconomyHooks() {
  if (World* world = World::Current()) InstallEconomyHooks(*world);
}

}  // namespace tiptoe
