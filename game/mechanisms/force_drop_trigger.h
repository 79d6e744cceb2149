#pragma once
// The volume inside an open trapdoor: guards and the spy entering it fall. The trapdoor switches
// the relay's object on and off; a body standing inside when it is switched on counts as entering.
#include "engine/core/component.h"

namespace tiptoe {

class ForceDropTrigger : public Component {
  TIPTOE_COMPONENT(ForceDropTrigger, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace tiptoe
