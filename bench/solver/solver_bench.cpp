// The level solver's costs: starting a level afresh, saving and restoring a world in memory (what
// a search does before each exploration), the frames a search simulates per second of one core,
// checking a variant of a winning plan and measuring a plan's figures, and the solve time of each
// level of the build list. The search is bounded by frames, so its
// figures repeat; the times are this machine's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/replay/replay_file.h"
#include "app/setup/registration.h"
#include "app/solver/figures.h"
#include "app/solver/level_run.h"
#include "app/solver/plan_play.h"
#include "app/solver/plan_probe.h"
#include "app/solver/solver.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

std::vector<std::string> Levels() {
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
  World probe;
  std::string error;
  if (!PrepareWorld(probe, &error)) return {};
  std::vector<std::string> list = SceneManager::BuildList();
  if (!list.empty()) list.erase(list.begin());  // the loading scene
  return list;
}

// A fresh start of the last (busiest) level: new world, services, scene, its first frame.
void BM_LevelStart(benchmark::State& state) {
  const std::vector<std::string> levels = Levels();
  if (levels.empty()) return state.SkipWithError("no level in the build list");
  Log::Muted quiet;
  LevelRun run;
  std::string error;
  for (auto _ : state)
    if (!run.Start(levels.back(), 1, &error)) return state.SkipWithError(error.c_str());
  state.SetLabel(levels.back());
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

// A level played a little (Play, then 200 frames of walking), for the snapshot figures.
bool Played(LevelRun& run, const std::string& level, std::vector<ReplaySegment>& plan, std::string* error) {
  if (!run.Start(level, 1, error)) return false;
  plan.clear();
  if (run.CanClick(kPlayButton)) {
    ReplaySegment play;
    play.clickPath = kPlayButton;
    play.frames = 2;
    plan.push_back(play);
  }
  ReplaySegment walk;
  walk.stick = Vector2{0.7f, 0.7f};
  walk.frames = 200;
  plan.push_back(walk);
  for (const ReplaySegment& s : plan) run.Play(s, nullptr);
  return true;
}

// Saving the world of the last level in memory: every component copied, physics, tweens, input.
void BM_WorldSave(benchmark::State& state) {
  const std::vector<std::string> levels = Levels();
  if (levels.empty()) return state.SkipWithError("no level in the build list");
  Log::Muted quiet;
  LevelRun run;
  std::vector<ReplaySegment> plan;
  std::string error;
  if (!Played(run, levels.back(), plan, &error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(run.Save());
  state.counters["objects"] = static_cast<double>(run.world()->objects().size());
  state.SetLabel(levels.back());
}
BENCHMARK(BM_WorldSave)->Unit(benchmark::kMicrosecond);

// Restoring it after 60 frames more: what the search now does instead of a fresh start and replay.
void BM_WorldRestore(benchmark::State& state) {
  const std::vector<std::string> levels = Levels();
  if (levels.empty()) return state.SkipWithError("no level in the build list");
  Log::Muted quiet;
  LevelRun run;
  std::vector<ReplaySegment> plan;
  std::string error;
  if (!Played(run, levels.back(), plan, &error)) return state.SkipWithError(error.c_str());
  auto saved = run.Save();
  ReplaySegment on;
  on.stick = Vector2{-1, 0};
  on.frames = 60;
  for (auto _ : state) {
    state.PauseTiming();
    run.Play(on, nullptr);
    state.ResumeTiming();
    run.Restore(*saved, plan);
  }
  state.SetLabel(levels.back());
}
BENCHMARK(BM_WorldRestore)->Unit(benchmark::kMicrosecond);

// A search of a fixed effort on each level: frames simulated per second, restores included.
void BM_SearchFrames(benchmark::State& state) {
  const std::vector<std::string> levels = Levels();
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= levels.size()) return state.SkipWithError("no such level");
  int64_t frames = 0;
  for (auto _ : state) {
    SolveOptions options;
    options.scene = levels[i];
    options.frameBudget = 30'000;
    options.searchSeed = 7;  // a search that seldom wins this early, so the effort is the budget
    frames += Solve(options).framesSimulated;
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.SetLabel(levels[i]);
}
BENCHMARK(BM_SearchFrames)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1);

// The hand-written winning replays the figures benchmarks measure.
const char* const kReplays[] = {"Stage1-won.json", "Stage5-won.json", "Stage12-won.json", "Stage44-won.json",
                                "Stage57-won.json"};

bool LoadWin(size_t i, Replay& replay, std::string* error) {
  if (i >= std::size(kReplays)) {
    *error = "no such replay";
    return false;
  }
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
  return LoadReplay(std::string(TIPTOE_REPLAYS_DIR) + "/" + kReplays[i], replay, error);
}

// One variant of a winning plan (its middle segment held 4 frames longer) checked as simplifying
// and the slack probes check: arg 1 from a fresh start, arg 0 through a probe whose run already
// stands where the variant leaves the plan (a fork and the variant's tail). Real time: the forked
// children's work is not this process's CPU time.
void BM_VariantCheck(benchmark::State& state) {
  Replay replay;
  std::string error;
  if (!LoadWin(1, replay, &error)) return state.SkipWithError(error.c_str());
  std::vector<ReplaySegment> variant = replay.segments;
  variant[variant.size() / 2].frames += 4;
  const bool afresh = state.range(0) == 1;
  PlanProbe probe(replay.scene, replay.seed.value_or(1));
  bool won = false;
  for (auto _ : state)
    won = afresh ? PlayPlan(replay.scene, replay.seed.value_or(1), variant).end == "won"
                 : probe.Wins(replay.segments, variant);
  state.counters["won"] = won ? 1 : 0;
  state.SetLabel(replay.scene + (afresh ? " afresh" : " through the shared beginning"));
}
BENCHMARK(BM_VariantCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The figures of a hand-written win, its slack probes included: what `tiptoe --figures` costs.
void BM_ReplayFigures(benchmark::State& state) {
  Replay replay;
  std::string error;
  if (!LoadWin(static_cast<size_t>(state.range(0)), replay, &error)) return state.SkipWithError(error.c_str());
  PlanFigures figures;
  for (auto _ : state) figures = MeasurePlan(replay.scene, replay.seed.value_or(1), replay.segments);
  state.counters["plan_frames"] = static_cast<double>(figures.frames);
  state.counters["tightest_slack"] = static_cast<double>(figures.tightest);
  state.SetLabel(replay.scene);
}
BENCHMARK(BM_ReplayFigures)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The time to a win of each level with the command line's default effort (60 s budget).
void BM_SolveLevel(benchmark::State& state) {
  const std::vector<std::string> levels = Levels();
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= levels.size()) return state.SkipWithError("no such level");
  SolveResult result;
  for (auto _ : state) {
    SolveOptions options;
    options.scene = levels[i];
    result = Solve(options);
  }
  state.counters["won"] = result.won ? 1 : 0;
  state.counters["search_frames"] = static_cast<double>(result.framesSimulated);
  state.SetLabel(levels[i]);
}
BENCHMARK(BM_SolveLevel)->DenseRange(0, 15)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
