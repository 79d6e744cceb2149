#pragma once
// The visible air of a fan: sets the stream's particles flying at the speed the wind drives a
// body, far enough to cross the volume, so a stronger fan (or a larger tuning factor) shows a
// faster stream. It sits on the particle object below the fan's wind holder, so it shows exactly
// while the fan runs.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class Wind;

class WindStream : public Component, public WiringCheck {
  TIPTOE_COMPONENT(WindStream, Component)

 public:
  void Start() override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  // The speed the wind drives a body at (metres a second).
  float DriveSpeed() const;

  Ref<Wind> Source;
  // How far the air travels before it fades (metres).
  float Length = 4.0f;
};

}  // namespace tiptoe
