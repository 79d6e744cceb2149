#pragma once
// What opens trapdoors: a plate the spy or a guard presses (every stay report reopens and restarts
// the 2 s, so its trapdoors stay open while someone stands on it), and a timer that opens a row of
// trapdoors one after another in a wave that repeats for the rest of the level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {

class DropTrap;

class DropSwitch : public TrapSwitch {
  TIPTOE_COMPONENT(DropSwitch, TrapSwitch)

 public:
  DropSwitch();

  std::vector<Ref<DropTrap>> Traps;

 protected:
  void Fire(GameObject& body) override;
  bool FiresOnStay() const override { return true; }
};

class DropAutoSwitch : public Component, public WiringCheck {
  TIPTOE_COMPONENT(DropAutoSwitch, Component)

 public:
  // The trapdoors of the wave, in opening order.
  std::vector<Ref<DropTrap>> dropTraps;
  // Seconds of running game before the wave starts, counted down in place.
  float StartDelay = 0.0f;
  float TrapInterval = 1.0f;
  // Extra seconds after the last trapdoor of a wave.
  float GroupInterval = 0.0f;
  int32_t NextTrapIndex = 0;
  float WaitInterval = 0.0f;

  void Start() override;
  // Counts only while the level is running; open trapdoors still close on their own time.
  void Update() override;

  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;
};

}  // namespace tiptoe
