#pragma once
// The two plates of the electric traps. The toggle switch flips its traps and their decorations
// each time the spy, an NPC or a "ToolMan" body steps on it (a guard cannot); the hold switch keeps
// its traps off while anything stands on it and live otherwise.
#include <string>
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class ElecTrap;

class ElecSwitch : public TrapSwitch, public WiringCheck {
  TIPTOE_COMPONENT(ElecSwitch, TrapSwitch)

 public:
  ElecSwitch();

  Ref<ElecTrap> Trap;
  // Lights, sparks and cables that go on and off with the traps.
  std::vector<Ref<GameObject>> ExtraViews;
  std::vector<Ref<ElecTrap>> Traps;

  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

 protected:
  // Each target flips relative to its own state, so targets that start opposite stay opposite.
  void Fire(GameObject& body) override;
};

class ElecOffSwitch : public HoldSwitch {
  TIPTOE_COMPONENT(ElecOffSwitch, HoldSwitch)

 public:
  std::vector<Ref<ElecTrap>> Traps;
  // The plate counts as released, so the traps are live.
  bool IsOn = true;
  // Real time since start-up of the last stay report on the plate.
  float TimeLastTriggerStay = 0.0f;

  void OnTriggerStay(Collider* other) override;

 protected:
  // Runs every frame whatever the game state, so it overrides any toggle switch sharing the traps.
  void WhileHeld(bool released) override;
};

}  // namespace tiptoe
