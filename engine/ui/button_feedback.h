#pragma once
// What a button does besides its own event when it is pressed: the game plugs in its click sound
// here. It belongs to a World; a world without it (tests, tools) gives no feedback.
#include <functional>

#include "engine/core/world.h"

namespace tiptoe {

class ButtonFeedback : public WorldSystem {
 public:
  explicit ButtonFeedback(World& /*world*/) {}
  std::function<void()> pressed;
};

}  // namespace tiptoe
