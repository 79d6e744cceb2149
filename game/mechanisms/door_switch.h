#pragma once
// The plate of switch doors: the spy, a guard or a "ToolMan" body stepping on it turns each door.
#include <vector>

#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class SwitchDoor;

class DoorSwitch : public TrapSwitch {
  TIPTOE_COMPONENT(DoorSwitch, TrapSwitch)

 public:
  DoorSwitch();

  std::vector<Ref<SwitchDoor>> Doors;

 protected:
  void Fire(GameObject& body) override;
};

}  // namespace tiptoe
