#pragma once
// What the spy needs to know of a moving trap object that grips it (a piston block): whether its
// trap is still running. The trap objects derive from this.
#include "engine/core/component.h"

namespace tiptoe {

class StrikeContact : public Component {
  TIPTOE_COMPONENT(StrikeContact, Component)

 public:
  virtual bool TrapRunning() const = 0;
};

}  // namespace tiptoe
