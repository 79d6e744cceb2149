#pragma once
// The chest screen: nine closed chests, one opened per chest key. Its sub-states follow the key
// count; the chests themselves are opened by the end-of-level screen, which holds the prize.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/config/config_types.h"
#include "game/states/render_states.h"

namespace tiptoe {

class RawImage;
class StateManager;
class Text;

enum class ChestStates : int32_t { HAS_CHANCE = 0, NO_CHANCE = 1, END = 2 };

class ChestState : public UIRenderModeState {
  TIPTOE_COMPONENT(ChestState, UIRenderModeState)

 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetState(ChestStates state);
  // Follows the key count: none left offers the refill, a full set opens chests again.
  void UpdateChance();

  StateManager* stateManager() const { return stateManager_.get(); }

 private:
  Ref<StateManager> stateManager_;
};

// One chest button. Its looks are the states of its own state machine, in the order of
// ChestRewardType; HIDDEN is also the closed chest.
class ChestItem : public Component {
  TIPTOE_COMPONENT(ChestItem, Component)

 public:
  void Start() override;

  void SetState(ChestRewardType state);
  void SetData(ChestRewardType type, int value);
  // The button's click: asks the end-of-level screen above to open this chest.
  void OnClick();

  // An opened chest takes no more clicks.
  void MarkOpened();
  bool opened() const { return opened_; }

  Ref<Text> goldValue;
  Ref<RawImage> skin;

 private:
  Ref<StateManager> stateManager_;
  bool opened_ = false;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::ChestStates, {tiptoe::ChestStates::HAS_CHANCE, "HAS_CHANCE"},
                  {tiptoe::ChestStates::NO_CHANCE, "NO_CHANCE"}, {tiptoe::ChestStates::END, "END"});
