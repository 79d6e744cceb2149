#pragma once
// The plate of fans: the spy or a guard stepping on it switches each fan on or off.
#include <string>
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class WindTrap;

class WindSwitch : public TrapSwitch, public WiringCheck {
  TIPTOE_COMPONENT(WindSwitch, TrapSwitch)

 public:
  WindSwitch();
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  std::vector<Ref<WindTrap>> Traps;

 protected:
  void Fire(GameObject& body) override;
};

}  // namespace tiptoe
