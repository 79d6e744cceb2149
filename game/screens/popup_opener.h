#pragma once
// A button's way to a popup that lives in another prefab: the popup is found by name beside the
// screen hub, as the hub finds its own popups, and opened or closed the way it opens (the shop by
// Show and Hide, other popups by their PopupEffect, anything else by being shown).
#include <string>

#include "engine/core/component.h"

namespace tiptoe {

class GameObject;

class PopupOpener : public Component {
  TIPTOE_COMPONENT(PopupOpener, Component)

 public:
  void Open();
  void Close();

  // The popup's object name, e.g. "SkinsPopup".
  std::string popup;

 private:
  GameObject* FindPopup() const;
};

}  // namespace tiptoe
