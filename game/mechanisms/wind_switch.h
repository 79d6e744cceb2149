#pragma once
// The plate of fans: the spy or a guard stepping on it switches each fan on or off.
#include <string>
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class WindTrap;

class WindSwitch : public TrapSwitch {
  TIPTOE_COMPONENT(WindSwitch, TrapSwitch)

 public:
  WindSwitch();

  std::vector<Ref<WindTrap>> Traps;

 protected:
  void Fire(GameObject& body) override;
};

}  // namespace tiptoe
