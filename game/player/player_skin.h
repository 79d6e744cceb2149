#pragma once
// Shows the icon of the skin the player wears, on the image of its own object, and follows
// every skin change.
#include "engine/core/component.h"

namespace tiptoe {

class PlayerSkin : public Component {
  TIPTOE_COMPONENT(PlayerSkin, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;

  void UpdateSkin();
};

}  // namespace tiptoe
