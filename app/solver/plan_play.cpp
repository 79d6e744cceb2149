/*
 * Plays a plan on a LevelRun and reports how it ended. PlayPlan opens the level and hands over to
 * PlayRest, which also serves a run already under way. Segments play in order until an end, an
 * error or a refusal by the caller's watcher; only a run still open after them gets the settle.
 */
#include "app/solver/plan_play.h"

#include "app/replay/replay_session.h"
#include "app/solver/level_run.h"
#include "engine/core/log.h"

namespace tiptoe {

// Two segments of the same input held one after the other are one segment: the same events.
void MergeAlike(std::vector<ReplaySegment>& plan) {
  std::vector<ReplaySegment> merged;
  for (const ReplaySegment& s : plan) {
    // Walks of 10 and 5 frames become one of 15. A click never merges, since each presses at its
    // own start.
    if (!merged.empty() && !s.click() && !merged.back().click() && s.stick == merged.back().stick &&
        s.key == merged.back().key)
      merged.back().frames += s.frames;
    else
      merged.push_back(s);
  }
  plan = std::move(merged);
}

PlanOutcome PlayPlan(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan,
                     const std::function<void(LevelRun&)>& started, const std::function<bool(const RunView&)>& each) {
  Log::Muted quiet;
  LevelRun run;
  std::string error;
  if (!run.Start(scene, seed, &error)) return PlanOutcome{"", 0, error};
  if (started) started(run);
  return PlayRest(run, plan, each);
}

PlanOutcome PlayRest(LevelRun& run, const std::vector<ReplaySegment>& rest,
                     const std::function<bool(const RunView&)>& each) {
  PlanOutcome out;
  bool goOn = true;
  // Play stops alike for a refusal and for an end, so the watcher's last answer is kept here to
  // tell them apart.
  const auto watch = [&](const RunView& v) { return goOn = !each || each(v); };
  auto play = [&](const ReplaySegment& s) {
    run.Play(s, watch, &out.error);
    return goOn && out.error.empty() && run.view().end.empty();
  };
  bool open = true;
  for (const ReplaySegment& s : rest)
    if (!(open = play(s))) break;
  // A replay lets go of the stick one frame after its segments, then settles.
  if (open) {
    ReplaySegment settle;
    settle.frames = kReplaySettleFrames + 1;
    play(settle);
  }
  // Both `stopped` and `end` can be set, when the watcher refuses on the very frame the level
  // ends.
  out.stopped = !goOn;
  out.end = run.view().end;
  out.frame = run.frame();
  return out;
}

std::string WinningReplayJson(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan) {
  Replay header;
  header.scene = scene;
  header.seed = seed;
  // The win is written as expected without playing the plan, so the caller must know that it wins.
  header.expect = {"won"};
  return SegmentsToJson(header, plan);
}

}  // namespace tiptoe
