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

  // What a click does: raises onClick when interactable.
  void Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace tiptoe
