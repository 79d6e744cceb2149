#include "app/generator/level_generator.h"

#include <fstream>

#include "app/setup/registration.h"
#include "app/solver/search_random.h"
#include "app/solver/solver.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/world.h"
#include "game/levels/level_check.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

ReplaySegment Play() {
  ReplaySegment s;
  s.clickPath = kPlayButton;
  s.frames = 2;
  return s;
}

ReplaySegment Hold(std::optional<Vector2> stick, int64_t frames) {
  ReplaySegment s;
  s.stick = stick;
  s.frames = frames;
  return s;
}

// Longer than any walk across the building.
constexpr int64_t kLongWalk = 900;

// Restores the resource folder the game was using when it goes.
class ResourcesCopy {
 public:
  bool Make(std::string* error) {
    previous_ = Application::resourcesPath();
    std::optional<TemporaryFolder> made = TemporaryFolder::Make("tiptoe-generate", error);
    if (!made) return false;
    folder_.emplace(std::move(*made));
    std::error_code ec;
    fs::copy(previous_, folder_->path(), fs::copy_options::recursive, ec);
    if (ec) {
      *error = "cannot copy the resources to " + folder_->path().string() + ": " + ec.message();
      return false;
    }
    Application::SetResourcesPath(folder_->path());
    return true;
  }
  ~ResourcesCopy() {
    if (folder_) Application::SetResourcesPath(previous_);
  }
  fs::path Scene(const std::string& name) const { return folder_->path() / "Scenes" / (name + ".json"); }

 private:
  fs::path previous_;
  std::optional<TemporaryFolder> folder_;
};

std::string CheckDraft(const std::string& scene) {
  Log::Muted quiet;
  World world;
  std::string error;
  if (!PrepareWorld(world, &error)) return "cannot prepare a world: " + error;
  std::vector<LevelProblem> problems = CheckScene(world, scene, true);
  return problems.empty() ? "" : "the check fails: " + problems.front().Line();
}

}  // namespace

std::vector<std::vector<ReplaySegment>> TrivialPlans() {
  const Vector2 straight[] = {{1, 0},       {0, 1},        {-1, 0},       {0, -1},
                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  std::vector<std::vector<ReplaySegment>> plans;
  plans.push_back({Play(), Hold(std::nullopt, kLongWalk)});
  for (Vector2 d : straight) plans.push_back({Play(), Hold(d, kLongWalk)});
  for (int a = 0; a < 4; ++a)
    for (int turn : {1, 3}) {
      const Vector2 first = straight[a], then = straight[(a + turn) % 4];
      for (int64_t leg : {90, 180, 270}) plans.push_back({Play(), Hold(first, leg), Hold(then, kLongWalk)});
    }
  return plans;
}

GeneratedLevel GenerateLevel(const GenerateOptions& options) {
  GeneratedLevel out;
  ResourcesCopy resources;
  if (!resources.Make(&out.error)) return out;
  SearchRandom random(options.seed);
  for (int draft = 1; draft <= options.drafts; ++draft) {
    const nlohmann::ordered_json level = ComposeLevel(options.mechanisms, random);
    const std::string text = LevelText(level);
    std::ofstream(resources.Scene(options.scene)) << text;
    std::string why = CheckDraft(options.scene);
    for (const auto& plan : TrivialPlans()) {
      if (!why.empty()) break;
      PlanOutcome o = PlayPlan(options.scene, options.seed, plan);
      if (!o.error.empty())
        why = "cannot be played: " + o.error;
      else if (o.end == "won")
        why = "a straight or L-shaped walk, or standing still, wins it";
    }
    if (why.empty()) {
      SolveOptions solve;
      solve.scene = options.scene;
      solve.seed = options.seed;
      solve.searchSeed = options.seed;
      solve.frameBudget = options.frameBudget;
      SolveResult result = Solve(solve);
      if (result.won) {
        out.made = true;
        out.levelText = text;
        out.plan = std::move(result.plan);
        out.draft = draft;
        return out;
      }
      why = result.error.empty() ? "the solver found no win (most often " + result.MostCommonEnd() + ")"
                                 : "cannot be played: " + result.error;
    }
    out.rejected.push_back("draft " + std::to_string(draft) + ": " + why);
  }
  return out;
}

}  // namespace tiptoe
