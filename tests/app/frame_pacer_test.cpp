#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

std::vector<Clock::duration> Frames(std::initializer_list<int> micros) {
  std::vector<Clock::duration> out;
  for (int m : micros) out.push_back(microseconds(m));
  return out;
}

TEST(FramePacer, TellsBlockingSwapsFromAFreeRunningLoop) {
  const Clock::duration period = microseconds(16667);
  EXPECT_TRUE(FramePacer::SwapsBlock(Frames({16600, 16700, 16650, 16680, 16690}), period));
  EXPECT_TRUE(FramePacer::SwapsBlock(Frames({40000, 41000, 39000}), period));  // slower than the display
  EXPECT_FALSE(FramePacer::SwapsBlock(Frames({3000, 2900, 3100, 3000, 3050}), period));
  // One slow frame (a shader compile) does not hide a free-running loop, nor one fast frame a held one.
  EXPECT_FALSE(FramePacer::SwapsBlock(Frames({3000, 250000, 3100, 2900, 3000}), period));
  EXPECT_TRUE(FramePacer::SwapsBlock(Frames({16600, 100, 16700, 16650, 16690}), period));
  EXPECT_FALSE(FramePacer::SwapsBlock({}, period));
}

TEST(FramePacer, DeadlinesKeepAWholePeriodGridWithoutDriftOrCatchingUp) {
  const Clock::duration period = microseconds(16667);
  Clock::time_point start = Clock::now();
  Clock::time_point deadline = FramePacer::NextDeadline({}, start, period);
  EXPECT_EQ(deadline, start + period);
  // Frames that end a little late (oversleeping) still get deadlines on the first grid.
  for (int i = 1; i < 1000; ++i) deadline = FramePacer::NextDeadline(deadline, deadline + microseconds(900), period);
  EXPECT_EQ(deadline, start + 1000 * period);
  // A frame later than a whole period starts a new grid instead of rushing the next frames.
  Clock::time_point late = deadline + 3 * period;
  EXPECT_EQ(FramePacer::NextDeadline(deadline, late, period), late + period);
}

}  // namespace
}  // namespace tiptoe
