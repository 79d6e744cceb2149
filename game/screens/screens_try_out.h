#pragma once
// A try-out for the screens that wait on the clock: its button plays a return to the game after two
// hours away, so that the offline-reward popup can be seen without waiting.
#include "engine/core/component.h"

namespace tiptoe {

class ScreensTryOut : public Component {
  TIPTOE_COMPONENT(ScreensTryOut, Component)

 public:
  static constexpr int kHoursAway = 2;

  // Moves the record's last save back by the hours away, then resumes as the game manager does.
  void ComeBackLater();
};

}  // namespace tiptoe
