/*
 * Runs the level solver for the command line, either on one scene with a replay file and figures,
 * or over a list of levels as a check. Both ways build their search from the same options through
 * SearchFor and word a failure through Shortfall. The single run trusts a plan only after playing
 * it again, and writes the file before it measures.
 */
#include "app/solve_command.h"

#include <chrono>

#include "app/solver/figures.h"
#include "app/solver/solver.h"
#include "engine/core/atomic_file.h"
#include "game/levels/level_check.h"

namespace tiptoe {
namespace {

// The default seed 1 must stay the same as in RunSolve: a plan replayed under another seed than it
// was searched with may not win.
SolveOptions SearchFor(const std::string& scene, const Options& o) {
  SolveOptions s;
  s.scene = scene;
  s.seed = o.seed.value_or(1);
  s.frameBudget = SearchFrames(o);
  return s;
}

std::string Metres(double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", m);
  return text;
}

// "no win in 900000 searched frames; closest to the stairs 3.2 m; most often caught (812 times)"
std::string Shortfall(const SolveResult& r) {
  std::string line = "no win in " + std::to_string(r.framesSimulated) + " searched frames";
  // A negative bestDistance means there is no distance to report, so that part is left out.
  if (r.bestDistance >= 0) line += "; closest to the stairs " + Metres(r.bestDistance);
  // at() throws on a missing key, so MostCommonEnd must return either an empty string or a key of
  // `ends`.
  if (std::string end = r.MostCommonEnd(); !end.empty())
    line += "; most often " + end + " (" + std::to_string(r.ends.at(end)) + " times)";
  return line;
}

}  // namespace

// Without --budget this gives 60 * 15,000 = 900,000 frames.
int64_t SearchFrames(const Options& o) {
  return static_cast<int64_t>(o.budget.value_or(kDefaultBudgetSeconds) * kSearchFramesPerBudgetSecond);
}

int RunSolve(const Options& o, std::FILE* out) {
  const std::string& scene = o.solveScene;
  const auto began = std::chrono::steady_clock::now();
  SolveResult result = Solve(SearchFor(scene, o));
  // Taken before the replay and the measuring, so the printed time is that of the search alone.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!result.error.empty()) {
    std::fprintf(stderr, "tiptoe: --solve %s: %s\n", scene.c_str(), result.error.c_str());
    return 1;
  }
  // An unsolved scene still gets its JSON line, with null figures so that the closest distance and
  // the most common end stand in their place; an error above prints none.
  if (!result.won) {
    std::fprintf(out, "%s\n", FiguresJson(scene, result, nullptr, seconds).c_str());
    std::fprintf(stderr, "tiptoe: --solve %s: %s\n", scene.c_str(), Shortfall(result).c_str());
    return 1;
  }
  const uint32_t seed = o.seed.value_or(1);
  // The file is what was searched; played again from it, it must win.
  PlanOutcome again = PlayPlan(scene, seed, result.plan);
  if (again.end != "won") {
    std::fprintf(stderr, "tiptoe: --solve %s: the plan found does not win when played again (%s at frame %lld)\n",
                 scene.c_str(), again.end.empty() ? "running" : again.end.c_str(), static_cast<long long>(again.frame));
    return 1;
  }
  const std::string path = o.out.empty() ? scene + ".replay.json" : o.out;
  std::string error;
  if (!WriteFileAtomically(path, WinningReplayJson(scene, seed, result.plan), &error)) {
    std::fprintf(stderr, "tiptoe: --solve %s: %s\n", scene.c_str(), error.c_str());
    return 1;
  }
  // Measuring plays many variants of the plan, so it waits until the replay is on disk. The JSON
  // line on `out` thus also tells that the file was written.
  PlanFigures figures = MeasurePlan(scene, seed, result.plan);
  std::fprintf(out, "%s\n", FiguresJson(scene, result, &figures, seconds).c_str());
  std::fflush(out);
  return 0;
}

// Scenes that are not levels are skipped and not counted. With no level at all the result is true
// and the line reads "0 of 0 levels won". Unlike RunSolve, a win is taken from the search as it
// is, and no replay is written.
bool SolveLevels(const std::vector<std::string>& scenes, const std::vector<std::string>& buildList, const Options& o,
                 std::FILE* out) {
  int unsolved = 0, levels = 0;
  for (const std::string& scene : scenes) {
    if (!IsLevelScene(scene, buildList)) continue;
    ++levels;
    SolveResult result = Solve(SearchFor(scene, o));
    if (result.won) continue;
    ++unsolved;
    // The joined strings are temporaries that live until the end of this full expression, so their
    // c_str() must be used inside the call.
    std::fprintf(out, "%s: %s\n", SceneFileName(scene).c_str(),
                 result.error.empty() ? ("cannot be won within its budget: " + Shortfall(result)).c_str()
                                      : ("cannot be played: " + result.error).c_str());
  }
  std::fprintf(out, "level solve: %d of %d level%s won\n", levels - unsolved, levels, levels == 1 ? "" : "s");
  std::fflush(out);
  return unsolved == 0;
}

}  // namespace tiptoe
