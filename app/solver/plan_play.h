#pragma once
// Playing a plan of replay segments from a fresh start of its level, as its replay file plays, and
// writing it as that file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"

namespace tiptoe {

class LevelRun;
struct RunView;

inline constexpr const char* kPlayButton = "UI/Screens/Prepare/PlayButton";

// How a plan ends when played as its replay file plays: its segments, then the settle time a
// replay has, stopping at the first end.
struct PlanOutcome {
  std::string end;  // "" when the run never ended
  int64_t frame = 0;
  std::string error;
  bool stopped = false;  // `each` asked to stop before an end
};
// `started` sees the run once its scene is open, `each` after every frame (returning true to go
// on, false to stop the play there).
PlanOutcome PlayPlan(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan,
                     const std::function<void(LevelRun&)>& started = nullptr,
                     const std::function<bool(const RunView&)>& each = nullptr);

// Plays `rest` on `run`, which stands between two frames, as PlayPlan plays the segments of a plan
// from there on: the segments, then the settle, stopping at the first end or error, or where
// `each` says.
PlanOutcome PlayRest(LevelRun& run, const std::vector<ReplaySegment>& rest,
                     const std::function<bool(const RunView&)>& each = nullptr);

// The replay file of a winning plan.
std::string WinningReplayJson(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan);

// Two segments of the same input held one after the other become one: the same events.
void MergeAlike(std::vector<ReplaySegment>& plan);

}  // namespace tiptoe
