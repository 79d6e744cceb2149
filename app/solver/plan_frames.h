#pragma once
// A plan seen as the stream of input its segments become, frame by frame. A stick held, or the
// stick let go, adds no event when it goes on from the segment before with the same input, so such
// a segment may be cut anywhere and played in pieces: the events are the same. A click or a key
// makes events at the segment's start and is played whole.
#include <cstdint>
#include <vector>

#include "app/replay/replay_file.h"

namespace tiptoe {

// A segment that may be played in pieces: no click and no key.
bool Divisible(const ReplaySegment& segment);

// The frames from the start over which two plans feed the game the same events.
int64_t SharedFrames(const std::vector<ReplaySegment>& a, const std::vector<ReplaySegment>& b);

// The last frame at or before `frame` where `plan` may be cut: inside a divisible segment or
// between two segments.
int64_t CutAtOrBefore(const std::vector<ReplaySegment>& plan, int64_t frame);

// The segments that play frames [from, to) of `plan`; both ends are places it may be cut.
std::vector<ReplaySegment> Slice(const std::vector<ReplaySegment>& plan, int64_t from, int64_t to);

// The frames of input `plan` holds.
int64_t PlanFrames(const std::vector<ReplaySegment>& plan);

}  // namespace tiptoe
