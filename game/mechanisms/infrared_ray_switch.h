#pragma once
// The plate of infrared beams, a hold switch: anything but a piston's pushing block resting on it
// turns its beams off; they come back 0.5 s of real time after the last stay report, so a paused
// game (time scale 0) still brings them back.
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class InfraredRayTrap;

class InfraredRaySwitch : public HoldSwitch {
  TIPTOE_COMPONENT(InfraredRaySwitch, HoldSwitch)

 public:
  void OnTriggerStay(Collider* other) override;

  std::vector<Ref<InfraredRayTrap>> Traps;
  // The plate counts as released, so the traps run.
  bool IsOn = true;
  // Real time since start-up of the last stay report that held the plate.
  float TimeLastTriggerStay = 0;

 protected:
  void WhileHeld(bool released) override;
};

}  // namespace tiptoe
