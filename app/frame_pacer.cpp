#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>

#include "engine/core/log.h"

namespace tiptoe {
namespace {

FramePacer::Clock::duration PeriodOf(double hz) {
  if (!(hz >= 20 && hz <= 500)) hz = 60;
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

}  // namespace

FramePacer::FramePacer(double refreshHz, bool vsyncAsked)
    : period_(PeriodOf(vsyncAsked ? refreshHz : 60)), sleeping_(!vsyncAsked) {}

void FramePacer::SleepUntil(Clock::time_point deadline) {
  while (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

bool FramePacer::SwapsBlock(std::vector<Clock::duration> frames, Clock::duration period) {
  if (frames.empty()) return false;
  // The median ignores the odd slow frame (first shader compile, a page fault). A loop slower than
  // the display needs no sleeping either, so it counts as held.
  std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
  return frames[frames.size() / 2] * 5 >= period * 4;
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point deadline, Clock::time_point now,
                                                       Clock::duration period) {
  if (deadline == Clock::time_point{} || now > deadline + period) deadline = now;
  return deadline + period;
}

void FramePacer::Decide() {
  bool blocks = SwapsBlock(std::move(probe_), period_);
  probe_.clear();
  if (!blocks) {
    sleeping_ = true;
    period_ = PeriodOf(60);
    Log::Info("vsync does not hold the frame rate: pacing at 60 frames a second");
  }
}

void FramePacer::EndFrame() {
  Clock::time_point now = Clock::now();
  if (!sleeping_) {
    // Watched all along, not only at the start: a driver may stop blocking later (a minimised
    // window, a compositor change), and the first frames are often slow for other reasons.
    if (last_ != Clock::time_point{}) probe_.push_back(now - last_);
    last_ = now;
    if (static_cast<int>(probe_.size()) >= kProbeFrames) Decide();
    if (!sleeping_) return;
  }
  deadline_ = NextDeadline(deadline_, now, period_);
  SleepUntil(deadline_);
}

}  // namespace tiptoe
