#pragma once
// A windowed replay that ends in a --screenshot is run for its last picture. Its frames step fixed
// game time whatever the clock says, so how often they are drawn changes nothing the game does:
// such a run draws one frame in kDrawEvery, and always the last. The drawing code still runs all
// through the run (under the sanitizers in the test builds), on every screen and effect the run
// passes, at a fraction of the cost: with software GL a drawn frame costs some 35 ms of CPU, a
// frame that is only stepped a few. Nor is it paced (to 60 frames a second), unless its sound goes somewhere
// (a device, SDL's disk writer): sound plays in real time, and a game running ahead of it would be
// heard out of step. A replay watched in a window, or a screenshot of a run on the real clock,
// draws and paces every frame.
#include <cstdint>

namespace tiptoe {

class ScreenshotReplay {
 public:
  static constexpr int64_t kDrawEvery = 10;

  // `replaying`: a replay feeds the input (fixed frame time); `screenshot`: the run ends in one;
  // `soundHeard`: the sound goes to an output that plays it in real time.
  ScreenshotReplay(bool replaying, bool screenshot, bool soundHeard)
      : active_(replaying && screenshot), soundHeard_(soundHeard) {}

  bool active() const { return active_; }
  // Whether frame `frame` (0 first) is drawn; `last`: the run ends after it.
  bool Draws(int64_t frame, bool last) const { return !active_ || last || frame % kDrawEvery == 0; }
  // Whether the loop is paced to real time.
  bool Paces() const { return !active_ || soundHeard_; }

 private:
  bool active_;
  bool soundHeard_;
};

}  // namespace tiptoe
