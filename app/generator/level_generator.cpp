/*
 * Drafts levels and filters them, the cheaper tests first: the level check, then a set of simple
 * plans, then the solver, then a replay of the winning plan without its switch plates. The stages
 * share one scene file in a copy of the resources, so the draft must be on disk before a stage
 * runs. A reason string carries the verdict between them: empty means still in the running, and
 * the first reason found ends the draft.
 */
#include "app/generator/level_generator.h"

#include <fstream>

#include "app/generator/resources_copy.h"
#include "app/generator/trap_parts.h"
#include "app/setup/registration.h"
#include "app/solver/figures.h"
#include "app/solver/search_random.h"
#include "app/solver/solver.h"
#include "engine/core/log.h"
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

// A trap must matter: the winning plan walks over every switch plate, and the same plan, played
// with the plates switched off, no longer wins. Empty when it does; else why not.
std::string TrapsUnused(const GenerateOptions& options, const nlohmann::ordered_json& level,
                        const std::vector<ReplaySegment>& plan, const fs::path& sceneFile) {
  // A level without plates has nothing to prove, so it passes without being measured or played
  // again.
  const int plates = PlatesOf(level);
  if (plates == 0) return "";
  const PlanFigures figures = MeasurePlan(options.scene, options.seed, plan, false);
  if (figures.switches < plates)
    return "its winning plan walks over " + std::to_string(figures.switches) + " of its " + std::to_string(plates) +
           " switch plates";
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // PlayPlan runs.
  std::ofstream(sceneFile) << LevelText(WithoutPlates(level));
  const PlanOutcome unplugged = PlayPlan(options.scene, options.seed, plan);
  // Put back before the verdict is looked at, so that the scene file holds the full draft again on
  // every return below.
  std::ofstream(sceneFile) << LevelText(level);
  if (!unplugged.error.empty()) return "cannot be played with the switch plates off: " + unplugged.error;
  if (unplugged.end == "won") return "its winning plan wins as well with the switch plates off";
  return "";
}

}  // namespace

std::string CheckDraft(const std::string& scene) {
  Log::Muted quiet;
  World world;
  std::string error;
  if (!PrepareWorld(world, &error)) return "cannot prepare a world: " + error;
  // Only the first problem is reported; one is enough to drop a draft.
  std::vector<LevelProblem> problems = CheckScene(world, scene, true);
  return problems.empty() ? "" : "the check fails: " + problems.front().Line();
}

std::vector<std::vector<ReplaySegment>> TrivialPlans() {
  // The first four must stay a quarter turn apart and ahead of the diagonals: the L-shaped plans
  // index them by turn.
  const Vector2 straight[] = {{1, 0},       {0, 1},        {-1, 0},       {0, -1},
                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  std::vector<std::vector<ReplaySegment>> plans;
  plans.push_back({Play(), Hold(std::nullopt, kLongWalk)});
  for (Vector2 d : straight) plans.push_back({Play(), Hold(d, kLongWalk)});
  for (int a = 0; a < 4; ++a)
    for (int turn : {1, 3}) {
      // One or three steps on, modulo 4, is a right angle to either side: from {0, -1} at 3 they
      // give {1, 0} at 0 and {-1, 0} at 2. With three leg lengths that makes 24 plans, 33 in all.
      const Vector2 first = straight[a], then = straight[(a + turn) % 4];
      for (int64_t leg : {90, 180, 270}) plans.push_back({Play(), Hold(first, leg), Hold(then, kLongWalk)});
    }
  return plans;
}

GeneratedLevel GenerateLevel(const GenerateOptions& options) {
  GeneratedLevel out;
  ResourcesCopy resources;
  if (!resources.Make(&out.error)) return out;
  // One stream runs through all drafts, so a draft depends on what the earlier ones drew.
  SearchRandom random(options.seed);
  for (int draft = 1; draft <= options.drafts; ++draft) {
    const nlohmann::ordered_json level = ComposeLevel(options.mechanisms, random);
    const std::string text = LevelText(level);
    std::ofstream(resources.Scene(options.scene)) << text;
    std::string why = CheckDraft(options.scene);
    for (const auto& plan : TrivialPlans()) {
      // Skips the plays when the check has failed, and stops at the first plan that wins or cannot
      // be played.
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
      // The search is seeded from the same option as the play, so a run can be repeated from one
      // number.
      solve.searchSeed = options.seed;
      solve.frameBudget = options.frameBudget;
      SolveResult result = Solve(solve);
      if (!result.won)
        why = result.error.empty() ? "the solver found no win (most often " + result.MostCommonEnd() + ")"
                                   : "cannot be played: " + result.error;
      else
        why = TrapsUnused(options, level, result.plan, resources.Scene(options.scene));
      if (why.empty()) {
        out.made = true;
        out.levelText = text;
        out.plan = std::move(result.plan);
        out.draft = draft;
        return out;
      }
    }
    out.rejected.push_back("draft " + std::to_string(draft) + ": " + why);
  }
  // Reached with `made` false and `error` empty: the drafts ran out, and `rejected` says why.
  return out;
}

}  // namespace tiptoe
