/*
 * Drives the looks of the chest screen and of its chests, each through the state machine it finds
 * on its own object in Start; before that, SetState does nothing. Key changes reach the screen by
 * event while it is enabled, whereas a chest's click is passed up to the end-of-level screen.
 */
#include "game/screens/chest_state.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/player_data.h"
#include "game/screens/game_end_state.h"
#include "game/screens/skin_icon.h"
#include "game/screens/ui_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ChestState) { t.Method("UpdateChance", &ChestState::UpdateChance); }

TIPTOE_DEFINE_COMPONENT(ChestItem) {
  t.Field("goldValue", &ChestItem::goldValue);
  t.Field("skin", &ChestItem::skin);
  t.Method("OnClick", &ChestItem::OnClick);
}

void ChestState::Start() {
  stateManager_.reset(GetComponent<StateManager>());
  SetState(ChestStates::HAS_CHANCE);
}

void ChestState::OnEnable() { UIManager::onChanceChangedHandler.Subscribe(this, &ChestState::UpdateChance); }

void ChestState::OnDisable() { UIManager::onChanceChangedHandler.Unsubscribe(this, &ChestState::UpdateChance); }

void ChestState::SetState(ChestStates state) {
  if (stateManager_) stateManager_->SetState(state);
}

void ChestState::UpdateChance() {
  const int keys = PlayerData::Instance().GetChanceCount();
  // Counts of 1 and 2 keep the present state: spending from 3 keys stays on HAS_CHANCE until 0,
  // and after that NO_CHANCE holds until the count is back to 3.
  if (keys <= 0) {
    SetState(ChestStates::NO_CHANCE);
  } else if (keys > 2) {
    SetState(ChestStates::HAS_CHANCE);
  }
}

void ChestItem::Start() {
  stateManager_.reset(GetComponent<StateManager>());
  SetState(ChestRewardType::HIDDEN);
}

void ChestItem::SetState(ChestRewardType state) {
  if (stateManager_) stateManager_->SetState(state);
}

// The meaning of `value` follows `type`: the skin to show for SKIN, the amount for GOLD; other
// types ignore it.
void ChestItem::SetData(ChestRewardType type, int value) {
  SetState(type);
  if (type == ChestRewardType::SKIN) {
    ShowSkinIcon(skin.get(), value, "ChestItem");
  } else if (type == ChestRewardType::GOLD && goldValue) {
    goldValue->set_text("+" + std::to_string(value));
  }
}

void ChestItem::OnClick() {
  if (auto* screen = GetComponentInParent<GameEndState>()) screen->OnChestItemClick(this);
}

void ChestItem::MarkOpened() {
  opened_ = true;
  if (auto* button = GetComponent<Button>()) button->interactable = false;
}

}  // namespace tiptoe
