#pragma once
// The scene's top marker as the spy sees it: the spy moves it to its head height when it first
// lands on a floor. The marker component of the level derives from this; it joins the world's list
// of markers while enabled, and the spy moves the one enabled last.
#include "engine/core/component.h"

namespace tiptoe {

class TopKeeperBase : public Component {
  TIPTOE_COMPONENT(TopKeeperBase, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  // The marker of the current world, or none.
  static TopKeeperBase* Current(World& world);
};

}  // namespace tiptoe
