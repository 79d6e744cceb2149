#pragma once
// A try-out for the screens that wait on the clock: its button plays a return to the game after two
// hours away, so that the offline-reward popup can be seen without waiting; another gives the first
// card of a new item type, which opens the item-unlock popup.
#include "engine/core/component.h"

namespace tiptoe {

class ScreensTryOut : public Component {
  TIPTOE_COMPONENT(ScreensTryOut, Component)

 public:
  static constexpr int kHoursAway = 2;

  // Moves the record's last save back by the hours away, then resumes as the game manager does.
  void ComeBackLater();
  // Gives one card of the first item type not unlocked yet, as a pick-up in a level would.
  void UnlockItem();
};

}  // namespace tiptoe
