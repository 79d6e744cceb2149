/*
 * Runs the whole check in order: data tables, prefabs, then each scene, printing problems as they
 * are found and adding them to the totals. Faults in tables and prefabs are counted apart from
 * those in scenes, yet either kind makes the run fail.
 */
#include "game/levels/level_check_run.h"

#include "engine/core/world.h"
#include "game/config/game_config.h"
#include "game/levels/level_check.h"

namespace tiptoe {

LevelCheckTotals RunLevelCheck(const std::vector<std::string>& scenes, const std::vector<std::string>& buildList,
                               const WorldPreparer& prepare, std::FILE* out) {
  LevelCheckTotals totals;
  // The tables and the prefabs come first: every level reads them, and a fault there shows up in
  // the levels only as its consequences.
  for (const std::string& problem : GameConfig::Instance().problems()) {
    std::fprintf(out, "%s\n", problem.c_str());
    ++totals.sharedProblems;
  }
  {
    // One world serves all the prefabs, and the block ends it before the first scene is loaded. An
    // empty `prepare` is skipped; one that fails is itself counted as a problem.
    World world;
    std::string error;
    std::vector<LevelProblem> problems;
    if (prepare && !prepare(world, &error))
      problems.push_back({"Prefabs", "", "cannot prepare a world to load them: " + error});
    else
      problems = CheckPrefabs(world, ShippedPrefabs());
    for (const LevelProblem& p : problems) std::fprintf(out, "%s\n", p.Line().c_str());
    totals.sharedProblems += static_cast<int>(problems.size());
  }
  for (const std::string& scene : scenes) {
    ++totals.scenes;
    std::vector<LevelProblem> problems;
    {
      World world;
      std::string error;
      if (prepare && !prepare(world, &error))
        problems.push_back({SceneFileName(scene), "", "cannot prepare a world to load it: " + error});
      else
        problems = CheckScene(world, scene, IsLevelScene(scene, buildList));
    }
    for (const LevelProblem& p : problems) std::fprintf(out, "%s\n", p.Line().c_str());
    // A scene counts once here however many problems it has; the line below adds them all.
    if (!problems.empty()) ++totals.failedScenes;
    totals.problems += static_cast<int>(problems.size());
  }
  auto plural = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
  std::string summary;
  // The last case is clean scenes with shared faults: "no problem in 12 scenes, 1 problem in the
  // data and prefabs".
  if (totals.passed())
    summary = plural(totals.scenes, "scene") + ", all pass";
  else if (totals.problems > 0)
    summary = plural(totals.problems, "problem") + " in " + std::to_string(totals.failedScenes) + " of " +
              plural(totals.scenes, "scene");
  else
    summary = "no problem in " + plural(totals.scenes, "scene");
  if (totals.sharedProblems > 0)
    summary += ", " + plural(totals.sharedProblems, "problem") + " in the data and prefabs";
  std::fprintf(out, "level check: %s\n", summary.c_str());
  std::fflush(out);
  return totals;
}

}  // namespace tiptoe
