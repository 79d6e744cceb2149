#pragma once
// A door that turns about the vertical axis to the next angle of its list whenever its plate is
// pressed. While a turn runs (0.5 s) further requests are ignored.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class SwitchDoor : public Component {
  TIPTOE_COMPONENT(SwitchDoor, Component)

 public:
  static constexpr float kTurnSeconds = 0.5f;

  void Switch();
  void OnSwitchEnd();

  Sequence seq;
  bool IsSwitching = false;
  int32_t SwitchIndex = 0;
  // Angles about the vertical axis in degrees, visited in a cycle.
  std::vector<int32_t> ValueSet;
};

}  // namespace tiptoe
