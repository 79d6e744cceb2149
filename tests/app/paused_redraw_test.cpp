#include "app/paused_redraw.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

using std::chrono::milliseconds;

TEST(PausedRedraw, DrawsThePauseOnceThenOnlyForWindowEventsAtAModestRate) {
  PausedRedraw redraw;
  const PausedRedraw::Clock::time_point t0 = PausedRedraw::Clock::now();
  redraw.Begin();
  EXPECT_TRUE(redraw.Due(t0, false));  // the pause's first frame
  EXPECT_FALSE(redraw.Due(t0 + milliseconds(400), false));
  EXPECT_FALSE(redraw.Due(t0 + milliseconds(5000), false));  // nothing happened: nothing drawn
  EXPECT_TRUE(redraw.Due(t0 + milliseconds(5010), true));    // exposed
  // A burst of pointer moves draws at most once per interval, and the last one is not lost.
  EXPECT_FALSE(redraw.Due(t0 + milliseconds(5020), true));
  EXPECT_FALSE(redraw.Due(t0 + milliseconds(5050), false));
  EXPECT_TRUE(redraw.Due(t0 + milliseconds(5010) + PausedRedraw::kMinInterval, false));
  EXPECT_FALSE(redraw.Due(t0 + milliseconds(9000), false));
  // A new pause draws its first frame at once, however recent the last drawing.
  redraw.Begin();
  EXPECT_TRUE(redraw.Due(t0 + milliseconds(9001), false));
}

}  // namespace
}  // namespace tiptoe
