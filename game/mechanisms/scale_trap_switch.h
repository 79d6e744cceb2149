#pragma once
// The plate of pistons: the spy, a guard or a "ToolMan" body stepping on it starts each piston's
// push (a piston already pushing ignores it).
#include <string>
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class ScaleTrap;

class ScaleTrapSwitch : public TrapSwitch, public WiringCheck {
  TIPTOE_COMPONENT(ScaleTrapSwitch, TrapSwitch)

 public:
  ScaleTrapSwitch();
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  Ref<ScaleTrap> Trap;
  std::vector<Ref<ScaleTrap>> Traps;

 protected:
  void Fire(GameObject& body) override;
};

}  // namespace tiptoe
