#pragma once
// A button: a click (press and release over it) while it is interactable raises onClick, the
// level-bound event the scene binds to the screen's handler.
#include "engine/core/level_event.h"
#include "engine/ui/selectable.h"

namespace tiptoe {

class Button : public Selectable {
  TIPTOE_COMPONENT(Button, Selectable)

 public:
  LevelEvent onClick;
  // The phone's back key presses this button (on the desktop: Escape, or a pad's B), while a tap
  // on it would reach it: a popup above without a back button of its own keeps the key from the
  // screen below. The topmost such button wins.
  bool backKey = false;

  // What a click does: raises onClick when interactable.
  void Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace tiptoe
