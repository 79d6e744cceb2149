#include "game/economy/economy_wiring.h"

#include "game/progress/economy_hooks.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// The hub of the current scene, if any: a scene without one skips the raising call.
template <class... Args>
auto OnHub(void (UIManager::*operation)(Args...)) {
  return [operation](Args... args) {
    if (UIManager* hub = UIManager::Instance()) (hub->*operation)(args...);
  };
}

}  // namespace

void InstallEconomyHooks() {
  EconomyHooks::goldChanged = OnHub(&UIManager::OnGoldChanged);
  EconomyHooks::itemChanged = OnHub(&UIManager::OnItemChanged);
  EconomyHooks::itemUnlock = OnHub(&UIManager::OnItemUnlock);
  EconomyHooks::chanceChanged = OnHub(&UIManager::OnChanceChanged);
  EconomyHooks::skinChanged = OnHub(&UIManager::OnSkinChanged);
  EconomyHooks::levelEvent = [](const std::string& name) { SDKManager::instance().sendGameActEvent(name); };
}

}  // namespace tiptoe
