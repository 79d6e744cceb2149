#include "game/screens/ui_manager.h"

#include "engine/core/codecs.h"
#include "game/flow/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(UIManager) {
  t.Method("OnGoldChanged", &UIManager::OnGoldChanged);
  t.Method("OnItemChanged", &UIManager::OnItemChanged);
  t.Method("OnChanceChanged", &UIManager::OnChanceChanged);
  t.Method("OnSkinChanged", &UIManager::OnSkinChanged);
  t.Method("OnPurchaseRemoveADS", &UIManager::OnPurchaseRemoveADS);
  t.Method("ShowOfflineReward", &UIManager::ShowOfflineReward);
}

void UIManager::Awake() {
  instance_.reset(this);
  stateManager.reset(GetComponent<StateManager>());
}

void UIManager::SetState(ASState* state) {
  if (stateManager) stateManager->SetState(state);
}

}  // namespace tiptoe
