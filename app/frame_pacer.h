#pragma once
// Paces a windowed loop. While the driver's vsync blocks the buffer swap, the display sets the
// rate and the pacer only watches; a driver that ignores vsync (virtual displays, software GL)
// would otherwise run flat out and burn a core, so once the loop runs clearly faster than the
// display the pacer sleeps to a steady 60 Hz deadline grid for the rest of the run. Deadlines
// advance by whole periods from the first one, so rounding never drifts; a frame later than a
// whole period starts a new grid instead of rushing to catch up.
#include <chrono>
#include <vector>

namespace tiptoe {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // `refreshHz`: the display's rate when known (0: unknown); `vsyncAsked`: whether the swap
  // interval was set. Unknown or absurd rates pace at 60.
  FramePacer(double refreshHz, bool vsyncAsked);

  // Call once per frame right after the swap. Sleeps when pacing by deadline.
  void EndFrame();
  // Sleeps until `deadline`, never returning early (the clock's precision aside).
  static void SleepUntil(Clock::time_point deadline);

  // Whether frames measured unpaced (at least one) show the swap holding the loop to `period`.
  static bool SwapsBlock(std::vector<Clock::duration> frames, Clock::duration period);
  // The deadline after `deadline` (none yet: the epoch) for a frame ending at `now`.
  static Clock::time_point NextDeadline(Clock::time_point deadline, Clock::time_point now, Clock::duration period);

  bool sleeping() const { return sleeping_; }
  Clock::duration period() const { return period_; }

  // Frames measured for each look at whether the swap blocks.
  static constexpr int kProbeFrames = 30;

 private:
  void Decide();

  Clock::duration period_;
  bool sleeping_;
  Clock::time_point last_{}, deadline_{};
  std::vector<Clock::duration> probe_;
};

}  // namespace tiptoe
