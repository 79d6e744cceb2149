/*
 * Walks plans segment by segment with a running start frame, to compare, cut, slice and measure
 * them. Slice does not ask Divisible whether a bound is a legal cut, so callers must pass bounds
 * that already are.
 */
#include "app/solver/plan_frames.h"

#include <algorithm>

namespace tiptoe {

bool Divisible(const ReplaySegment& segment) { return !segment.click() && !segment.key; }

int64_t SharedFrames(const std::vector<ReplaySegment>& a, const std::vector<ReplaySegment>& b) {
  size_t i = 0, j = 0;
  int64_t intoA = 0, intoB = 0, shared = 0;
  while (i < a.size() && j < b.size()) {
    const ReplaySegment& x = a[i];
    const ReplaySegment& y = b[j];
    int64_t step = 0;
    // Held input is compared by overlap, not by segment bounds: 30 frames against 10 + 20 of the
    // same stick share 10, then 20.
    if (Divisible(x) && Divisible(y) && x.stick == y.stick)
      step = std::min(x.frames - intoA, y.frames - intoB);
    else if (intoA == 0 && intoB == 0 && x == y)
      step = x.frames;
    else
      break;
    shared += step;
    intoA += step;
    intoB += step;
    if (intoA == x.frames) ++i, intoA = 0;
    if (intoB == y.frames) ++j, intoB = 0;
  }
  return shared;
}

int64_t CutAtOrBefore(const std::vector<ReplaySegment>& plan, int64_t frame) {
  int64_t start = 0;
  for (const ReplaySegment& s : plan) {
    // With a 10-frame walk and then a 5-frame click, frame 12 gives 10 and frame 20 gives 15.
    if (frame < start + s.frames) return Divisible(s) ? frame : start;
    start += s.frames;
  }
  return std::min(frame, start);
}

std::vector<ReplaySegment> Slice(const std::vector<ReplaySegment>& plan, int64_t from, int64_t to) {
  std::vector<ReplaySegment> out;
  int64_t start = 0;
  for (const ReplaySegment& s : plan) {
    const int64_t begin = std::max(from, start), end = std::min(to, start + s.frames);
    if (begin < end) {
      // The copy keeps its click or key, so a piece cut from the middle would press again.
      out.push_back(s);
      out.back().frames = end - begin;
    }
    start += s.frames;
    if (start >= to) break;
  }
  return out;
}

int64_t PlanFrames(const std::vector<ReplaySegment>& plan) {
  int64_t frames = 0;
  for (const ReplaySegment& s : plan) frames += s.frames;
  return frames;
}

}  // namespace tiptoe
