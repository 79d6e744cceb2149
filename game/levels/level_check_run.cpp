/*
 * Checks the scenes in turn and prints as it goes, so the problems of one scene appear before the
 * next is loaded. Scenes and problems are counted separately: one scene with three problems adds
 * one to failedScenes and three to problems.
 */
#include "game/levels/level_check_run.h"

#include "engine/core/world.h"
#include "game/levels/level_check.h"

namespace tiptoe {

LevelCheckTotals RunLevelCheck(const std::vector<std::string>& scenes, const std::vector<std::string>& buildList,
                               const WorldPreparer& prepare, std::FILE* out) {
  LevelCheckTotals totals;
  for (const std::string& scene : scenes) {
    ++totals.scenes;
    std::vector<LevelProblem> problems;
    {
      // The world lives only inside this block; the problems kept outside it are plain strings and
      // stay valid after it is gone.
      World world;
      std::string error;
      // An empty `prepare` is allowed and leaves the world as constructed. A failed one counts as
      // a problem of this scene, and the run goes on.
      if (prepare && !prepare(world, &error))
        problems.push_back({SceneFileName(scene), "", "cannot prepare a world to load it: " + error});
      else
        problems = CheckScene(world, scene, IsLevelScene(scene, buildList));
    }
    for (const LevelProblem& p : problems) std::fprintf(out, "%s\n", p.Line().c_str());
    if (!problems.empty()) ++totals.failedScenes;
    totals.problems += static_cast<int>(problems.size());
  }
  if (totals.passed())
    std::fprintf(out, "level check: %d scene%s, all pass\n", totals.scenes, totals.scenes == 1 ? "" : "s");
  else
    std::fprintf(out, "level check: %d problem%s in %d of %d scene%s\n", totals.problems,
                 totals.problems == 1 ? "" : "s", totals.failedScenes, totals.scenes, totals.scenes == 1 ? "" : "s");
  std::fflush(out);
  return totals;
}

}  // namespace tiptoe
