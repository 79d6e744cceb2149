#pragma once
// Opens a popup by scaling it up from nothing with a little overshoot, and closes it by scaling it
// away. A popup that is also a render-mode screen state enters and leaves that state with it.
#include "engine/core/component.h"

namespace tiptoe {

class PopupEffect : public Component {
  TIPTOE_COMPONENT(PopupEffect, Component)

 public:
  void ShowPopup(bool show);

  float popupTime = 0.3f;
  // The visibility last asked for; the end of either animation leaves the object in it, so a popup
  // reopened while it closes stays open.
  bool isShow = false;

 private:
  void SettleActive();
};

}  // namespace tiptoe
