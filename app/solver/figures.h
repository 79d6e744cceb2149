#pragma once
// The difficulty figures of a winning plan: how long the route is, what it used (switches, cards,
// waits) and how exact it has to be. A segment's slack is how many frames it can be held longer,
// or shorter, with the rest of the plan unchanged and the level still won; a level whose every
// segment has a wide slack is forgiving, one with a segment of slack 0 or 1 asks for a frame-exact
// move.
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"

namespace tiptoe {

struct SolveResult;

// Slack is probed at 1, 4 and 16 frames; 16 means "at least 16".
inline constexpr int64_t kSlackCap = 16;

struct SegmentSlack {
  size_t segment = 0;  // index in the plan
  int64_t longer = 0, shorter = 0;
};

struct PlanFigures {
  int64_t frames = 0;      // to the win
  double routeMetres = 0;  // the spy's walk, along the floor
  int segments = 0;
  int switches = 0;  // switch plates the spy walked over
  int cards = 0;     // card popups and buttons pressed
  int waits = 0;     // segments of standing still, 10 frames or more, before the stairs
  int64_t waitFrames = 0;
  std::vector<SegmentSlack> slack;
  int64_t tightest = 0;  // the smallest slack of any segment, either way
};

// Plays `plan` (it wins) to measure it, then (with `slack`) each segment lengthened and shortened.
PlanFigures MeasurePlan(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan,
                        bool slack = true);

// One JSON line: the scene, whether it was solved, the figures, and the search's effort (its
// frames, and the wall time `seconds` it took here).
std::string FiguresJson(const std::string& scene, const SolveResult& result, const PlanFigures* figures,
                        double seconds);
// The same figures of a hand-written winning replay (`replay` is its file), without the search's.
std::string ReplayFiguresJson(const std::string& scene, const std::string& replay, const PlanFigures& figures);

}  // namespace tiptoe
