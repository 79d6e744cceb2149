/*
 * Turns the options of a generate run into a level file and a replay beside it. The mechanisms,
 * the file name and the folder are checked first and a bad one returns 2; only then does
 * GenerateLevel run, and a run that keeps no level or fails to write returns 1. Reasons go to
 * stderr, so `out` carries just the one JSON line of a success.
 */
#include "app/generate_command.h"

#include <filesystem>

#include "app/generator/level_generator.h"
#include "app/solve_command.h"
#include "app/solver/figures.h"
#include "app/solver/solver.h"
#include "engine/core/atomic_file.h"
#include "engine/core/scene_manager.h"
#include "game/levels/level_check.h"

namespace tiptoe {

int RunGenerate(const Options& o, std::FILE* out) {
  namespace fs = std::filesystem;
  std::string error;
  std::optional<Mechanisms> mechanisms =
      o.mechanisms.empty() ? std::optional<Mechanisms>(Mechanisms{}) : ParseMechanisms(o.mechanisms, &error);
  if (!mechanisms) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  const std::vector<std::string>& buildList = SceneManager::BuildList();
  // The number is the build list's size but at least 1: 13 scenes give Stage13.json, an empty list
  // Stage1.json.
  const fs::path file = o.out.empty()
                            ? fs::path("Stage" + std::to_string(std::max<size_t>(buildList.size(), 1)) + ".json")
                            : fs::path(o.out);
  const std::string scene = file.stem().string();
  if (file.extension() != ".json" || !IsLevelScene(scene, {}) ||
      std::find(buildList.begin(), buildList.end(), scene) != buildList.end()) {
    std::fprintf(stderr,
                 "tiptoe: --out expects a new level file named StageN.json (N not in the build list), got '%s'\n",
                 file.c_str());
    return 2;
  }
  // Said before the drafting, which takes seconds to minutes, rather than after it.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // Passing an error code keeps is_directory from throwing; a failed lookup counts as no folder.
  std::error_code missing;
  if (!fs::is_directory(folder, missing)) {
    std::fprintf(stderr, "tiptoe: --out: the folder '%s' does not exist\n", folder.c_str());
    return 2;
  }
  GenerateOptions g;
  // The caller must have set the seed: it is read here without a check.
  g.seed = *o.seed;
  g.mechanisms = *mechanisms;
  g.scene = scene;
  // Each draft's search gets a third of the effort a --solve gets by default.
  g.frameBudget = o.budget ? SearchFrames(o) : SearchFrames(o) / 3;
  if (o.drafts) g.drafts = *o.drafts;
  GeneratedLevel level = GenerateLevel(g);
  // Why each draft was dropped tells a designer which option to raise.
  for (const std::string& why : level.rejected) std::fprintf(stderr, "tiptoe: --generate: %s\n", why.c_str());
  if (!level.made) {
    // The run's own error comes first, then the last draft's reason; "no draft" is left for a run
    // that tried none.
    std::string why = level.error.empty() ? (level.rejected.empty() ? "no draft" : level.rejected.back()) : level.error;
    std::fprintf(stderr, "tiptoe: --generate --seed %u: no level kept after %zu drafts (last: %s)\n", g.seed,
                 level.rejected.size(), why.c_str());
    return 1;
  }
  fs::path replay = file;
  // Only the last extension is swapped: Stage13.json gives Stage13.replay.json.
  replay.replace_extension(".replay.json");
  if (!WriteFileAtomically(file, level.levelText, &error) ||
      !WriteFileAtomically(replay, WinningReplayJson(scene, g.seed, level.plan), &error)) {
    std::fprintf(stderr, "tiptoe: --generate: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "{\"level\":\"%s\",\"replay\":\"%s\",\"draft\":%d}\n", file.c_str(), replay.c_str(), level.draft);
  return 0;
}

}  // namespace tiptoe
