#pragma once
// A fan: while it runs its rotor spins and the object holding its wind volume is active.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Transform;

class WindTrap : public Component, public WiringCheck {
  TIPTOE_COMPONENT(WindTrap, Component)

 public:
  // One turn of the rotor.
  static constexpr float kTurnSeconds = 0.5f;

  void Start() override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  void Switch();
  void UpdateWind();

  Ref<Transform> Fengshan;
  bool IsRunning = false;
  Ref<GameObject> Wind;

 private:
  void ShowWind();
  Tween spin_;
};

}  // namespace tiptoe
