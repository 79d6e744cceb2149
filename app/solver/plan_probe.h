#pragma once
// Whether variants of a plan win, each answered as a fresh start of the level playing it would
// answer (the replay file a plan becomes is always played so), at a fraction of the cost: one run
// goes along the plan once, and each variant is played only from where it leaves the plan. Like any
// LevelRun, a probe is the one run of its process while it lives (the game keeps one record).
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "app/solver/level_run.h"
#include "engine/core/log.h"

namespace tiptoe {

class PlanProbe {
 public:
  // What copies the process: ::fork, or a stand-in that tests make fail.
  using Fork = std::function<pid_t()>;
  static constexpr int64_t kAnyFrame = std::numeric_limits<int64_t>::max();

  PlanProbe(std::string scene, uint32_t seed, Fork fork = nullptr);
  PlanProbe(const PlanProbe&) = delete;
  PlanProbe& operator=(const PlanProbe&) = delete;

  // Whether `variant` wins. The run goes along `plan` to where `variant` leaves it, but not past
  // frame `before`, so that a later variant that leaves `plan` earlier still finds the run behind
  // it; asked in that order, the run never starts again.
  bool Wins(const std::vector<ReplaySegment>& plan, const std::vector<ReplaySegment>& variant,
            int64_t before = kAnyFrame);

  // Frames simulated to answer: the run's, and the variants' tails as planned.
  int64_t frames() const { return run_.ticks() + tailFrames_; }
  int forks() const { return forks_; }
  // Variants answered by a fresh start of their own, because no copy of the run could answer.
  int fallbacks() const { return fallbacks_; }

 private:
  bool Reach(const std::vector<ReplaySegment>& plan, int64_t frame);
  bool Start();
  bool FromCopy(const std::vector<ReplaySegment>& tail, bool* won);
  bool Afresh(const std::vector<ReplaySegment>& variant);

  Log::Muted quiet_;
  std::string scene_;
  uint32_t seed_;
  Fork fork_;
  LevelRun run_;
  bool started_ = false;
  // What the run has played: the first run_.frame() frames of `along_`.
  std::vector<ReplaySegment> along_;
  // The run ended (or a click found no button) within the frames of `along_` up to `decided_`:
  // every variant that shares them ends alike.
  bool ended_ = false;
  int64_t decided_ = 0;
  bool endedWon_ = false;
  int64_t tailFrames_ = 0;
  int forks_ = 0, fallbacks_ = 0;
};

}  // namespace tiptoe
