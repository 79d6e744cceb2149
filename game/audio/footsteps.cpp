#include "game/audio/footsteps.h"

#include <cmath>

namespace tiptoe {

bool Footsteps::Advance(float speed, float seconds) {
  if (!(speed > kMinSpeed)) {
    walked_ = kStride * 0.6f;
    return false;
  }
  if (!(seconds > 0)) return false;
  walked_ += speed * seconds;
  if (walked_ < kStride) return false;
  // A long frame still gives one step, not a burst.
  walked_ = std::fmod(walked_, kStride);
  return true;
}

}  // namespace tiptoe
