#include "app/figures_command.h"

#include "app/replay/replay_file.h"
#include "app/solver/figures.h"
#include "app/solver/solver.h"

namespace tiptoe {

int RunFigures(const Options& o, std::FILE* out) {
  const std::string& path = o.figures;
  Replay replay;
  std::string error;
  if (!LoadReplay(path, replay, &error)) {
    std::fprintf(stderr, "tiptoe: --figures: %s\n", error.c_str());
    return 1;
  }
  auto refuse = [&](const std::string& why) {
    std::fprintf(stderr, "tiptoe: --figures %s: %s\n", path.c_str(), why.c_str());
    return 1;
  };
  // The figures measure a route: a recording has frames and events, not the segments they are taken
  // from, and a play that ends otherwise has no route to the stairs.
  if (replay.segments.empty()) return refuse("measures hand-written segments; this replay is a recording");
  if (replay.expect != std::vector<std::string>{"won"})
    return refuse("measures a win; this replay expects " + JoinReplayEnds(replay.expect));
  if (replay.scene.empty()) return refuse("names no scene");
  const uint32_t seed = o.seed.value_or(replay.seed.value_or(1));
  PlanOutcome played = PlayPlan(replay.scene, seed, replay.segments);
  if (!played.error.empty()) return refuse(played.error);
  if (played.end != "won")
    return refuse("does not win (" + (played.end.empty() ? std::string("still running") : played.end) + " at frame " +
                  std::to_string(played.frame) + ")");
  PlanFigures figures = MeasurePlan(replay.scene, seed, replay.segments);
  std::fprintf(out, "%s\n", ReplayFiguresJson(replay.scene, path, figures).c_str());
  std::fflush(out);
  return 0;
}

}  // namespace tiptoe
