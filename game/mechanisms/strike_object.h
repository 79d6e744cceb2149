#pragma once
// A striking part of a piston (a body with a solid collider). While its piston pushes, a guard it
// runs into is struck and the spy it touches is carried; a guard leaving contact may be carried
// on at a set velocity for a while, pushing or not.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/wiring_check.h"
#include "game/player/strike_contact.h"

namespace tiptoe {

class StrikeObject : public StrikeContact, public WiringCheck {
  TIPTOE_COMPONENT(StrikeObject, StrikeContact)

 public:
  bool TrapRunning() const override { return IsTrapRunning; }
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  bool IsTrapRunning = false;
  float KeepSpeedCountdown = -1.0f;
  Vector3 KeepSpeedValue;
};

}  // namespace tiptoe
