/*
 * Checks which frames a run draws and whether it is paced. A replay that ends in a screenshot
 * draws every tenth frame from 0 and the last one; other runs draw them all. Pacing is dropped
 * only for such a replay when its sound is not heard.
 */
#include "app/screenshot_replay.h"

#include <gtest/gtest.h>

#include <vector>

namespace tiptoe {
namespace {

std::vector<int64_t> DrawnFrames(const ScreenshotReplay& run, int64_t frames) {
  std::vector<int64_t> drawn;
  for (int64_t f = 0; f < frames; ++f)
    if (run.Draws(f, f + 1 == frames)) drawn.push_back(f);
  return drawn;
}

TEST(ScreenshotReplayTest, AReplayEndingInAShotDrawsOneFrameInTenAndTheLastUnpaced) {
  ScreenshotReplay run(/*replaying=*/true, /*screenshot=*/true, /*soundHeard=*/false);
  EXPECT_TRUE(run.active());
  EXPECT_FALSE(run.Paces());
  EXPECT_EQ(DrawnFrames(run, 25), (std::vector<int64_t>{0, 10, 20, 24}));
  // The session may end the run before --frames: that frame is drawn, wherever it falls.
  EXPECT_TRUE(run.Draws(13, /*last=*/true));
  EXPECT_FALSE(run.Draws(13, /*last=*/false));
}

TEST(ScreenshotReplayTest, ARunWhoseSoundIsHeardKeepsToTheDisplaysRate) {
  ScreenshotReplay run(/*replaying=*/true, /*screenshot=*/true, /*soundHeard=*/true);
  EXPECT_TRUE(run.Paces());
  // Frame 20 is both a tenth frame and the last, and is listed once.
  EXPECT_EQ(DrawnFrames(run, 21), (std::vector<int64_t>{0, 10, 20}));
}

TEST(ScreenshotReplayTest, EveryOtherRunDrawsAndPacesEveryFrame) {
  struct Case {
    bool replaying, screenshot;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "replaying " << c.replaying << ", screenshot " << c.screenshot);
    ScreenshotReplay run(c.replaying, c.screenshot, /*soundHeard=*/false);
    EXPECT_FALSE(run.active());
    EXPECT_TRUE(run.Paces());
    // Thinning would leave only 0, 10 and 11 of these twelve.
    EXPECT_EQ(DrawnFrames(run, 12).size(), 12u);
  }
}

}  // namespace
}  // namespace tiptoe
