#pragma once
// Haptic feedback for the game. The platform layer installs a backend (a rumble on the desktop);
// without one every call does nothing, which is also what headless runs and tests get.
#include <functional>

namespace tiptoe {

class Haptics {
 public:
  // The lightest tick there is: the feedback of a selection change.
  static void SelectionTick();
  // None: haptics off.
  static void SetBackend(std::function<void()> selectionTick);
};

}  // namespace tiptoe
