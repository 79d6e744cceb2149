#pragma once
// While the application is paused (focus lost, minimised) the game stands still, as a phone app
// in the background does: no game time passes and nothing on screen moves. The window is drawn
// again only when something happened to it (exposed, resized, hovered), and then at most once per
// `kMinInterval`; an event that comes sooner is kept and drawn for once the interval is over.
#include <chrono>

namespace tiptoe {

class PausedRedraw {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMinInterval{100};
  // How long a paused loop waits for a window event before it looks again (quit signals, --frames).
  static constexpr std::chrono::milliseconds kEventWait{250};

  // Starts a pause: its first frame is drawn.
  void Begin() {
    pending_ = true;
    last_ = {};
  }
  // Whether to draw now; `eventArrived`: a window event came since the previous call.
  bool Due(Clock::time_point now, bool eventArrived);

 private:
  bool pending_ = true;
  Clock::time_point last_{};
};

}  // namespace tiptoe
