/*
 * Merges window events that arrive too soon into one redraw, due once kMinInterval has passed.
 */
#include "app/paused_redraw.h"

namespace tiptoe {

bool PausedRedraw::Due(Clock::time_point now, bool eventArrived) {
  pending_ = pending_ || eventArrived;
  if (!pending_) return false;
  if (last_ != Clock::time_point{} && now - last_ < kMinInterval) return false;
  pending_ = false;
  last_ = now;
  return true;
}

}  // namespace tiptoe
