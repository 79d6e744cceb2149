#include "app/solver/figures.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "app/solver/level_run.h"
#include "app/solver/plan_probe.h"
#include "app/solver/solver.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {
namespace {

// A plate counts as used when the spy's centre came this close to the plate's.
constexpr float kOnPlateMetres = 0.6f;

// A segment held `delta` frames longer (or shorter); a press needs two frames, a hold one.
std::optional<std::vector<ReplaySegment>> Held(std::vector<ReplaySegment> plan, size_t i, int64_t delta) {
  const int64_t least = plan[i].click() ? 2 : 1;
  if (plan[i].frames + delta < least) return std::nullopt;
  plan[i].frames += delta;
  return plan;
}

// The shorter variants leave the plan inside segment `i`, the longer ones at its end. The run along
// the plan waits where the shortest leaves it, until the longer ones (asked after them) are asked;
// then it goes on, and so serves every probe of every segment in one go.
int64_t Slack(PlanProbe& probe, const std::vector<ReplaySegment>& plan, size_t i, int sign) {
  int64_t before = PlanProbe::kAnyFrame;
  if (sign < 0) {
    before = std::max<int64_t>(plan[i].frames - kSlackCap, 0);
    for (size_t k = 0; k < i; ++k) before += plan[k].frames;
  }
  int64_t passed = 0;
  for (int64_t d = 1; d <= kSlackCap; d *= 4) {
    std::optional<std::vector<ReplaySegment>> variant = Held(plan, i, sign * d);
    if (!variant || !probe.Wins(plan, *variant, before)) break;
    passed = d;
  }
  return passed;
}

}  // namespace

PlanFigures MeasurePlan(const std::string& scene, uint32_t seed, const std::vector<ReplaySegment>& plan, bool slack) {
  PlanFigures f;
  f.segments = static_cast<int>(plan.size());
  std::vector<std::pair<const TrapSwitch*, Vector3>> plates;
  std::set<const TrapSwitch*> used;
  Vector3 last;
  for (const ReplaySegment& s : plan) {
    if (s.click() && s.clickPath != kPlayButton) ++f.cards;
  }
  PlanOutcome outcome = PlayPlan(
      scene, seed, plan,
      [&](LevelRun& run) {
        for (TrapSwitch* plate : run.world()->FindObjectsOfType<TrapSwitch>())
          plates.push_back({plate, plate->transform()->position()});
        last = run.view().spy;
      },
      [&](const RunView& v) {
        f.routeMetres += std::hypot(v.spy.x - last.x, v.spy.z - last.z);
        last = v.spy;
        for (const auto& [plate, at] : plates)
          if (std::hypot(v.spy.x - at.x, v.spy.z - at.z) < kOnPlateMetres) used.insert(plate);
        return true;
      });
  f.frames = outcome.frame;
  // Waits before the spy reached the stairs; on them it walks down on its own.
  int64_t at = 0;
  for (const ReplaySegment& s : plan) {
    if (!s.click() && !s.stick && s.frames >= 10 && at < outcome.frame) ++f.waits, f.waitFrames += s.frames;
    at += s.frames;
  }
  f.switches = static_cast<int>(used.size());
  // The wait at the stairs only lets the win arrive; its length is no test of the player.
  size_t measured = slack ? plan.size() : 0;
  if (measured > 0 && !plan.back().stick && !plan.back().click()) --measured;
  f.tightest = kSlackCap;
  PlanProbe probe(scene, seed);
  for (size_t i = 0; i < measured; ++i) {
    // A press is the same press held a little longer or not; what follows it is measured.
    if (plan[i].click()) continue;
    const int64_t shorter = Slack(probe, plan, i, -1);  // first: these leave the plan earlier
    SegmentSlack s{i, Slack(probe, plan, i, +1), shorter};
    f.tightest = std::min({f.tightest, s.longer, s.shorter});
    f.slack.push_back(s);
  }
  if (f.slack.empty()) f.tightest = 0;
  return f;
}

namespace {

void PutFigures(nlohmann::ordered_json& j, const PlanFigures& figures) {
  j["frames"] = figures.frames;
  j["seconds"] = std::round(static_cast<double>(figures.frames) / 60.0 * 10) / 10;
  j["route_metres"] = std::round(figures.routeMetres * 10) / 10;
  j["segments"] = figures.segments;
  j["switches"] = figures.switches;
  j["cards"] = figures.cards;
  j["waits"] = figures.waits;
  j["wait_frames"] = figures.waitFrames;
  j["tightest_slack"] = figures.tightest;
  nlohmann::ordered_json slack = nlohmann::ordered_json::array();
  for (const SegmentSlack& s : figures.slack) slack.push_back({s.segment, -s.shorter, s.longer});
  j["slack"] = slack;
}

}  // namespace

std::string FiguresJson(const std::string& scene, const SolveResult& result, const PlanFigures* figures,
                        double seconds) {
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["won"] = result.won;
  if (figures) {
    PutFigures(j, *figures);
  } else {
    j["best_distance_metres"] = std::round(result.bestDistance * 100) / 100;
    j["most_common_end"] = result.MostCommonEnd();
  }
  j["search_frames"] = result.framesSimulated;
  j["rounds"] = result.rounds;
  j["cells"] = result.cells;
  j["search_seconds"] = std::round(seconds * 10) / 10;
  return j.dump();
}

std::string ReplayFiguresJson(const std::string& scene, const std::string& replay, const PlanFigures& figures) {
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["won"] = true;
  j["replay"] = replay;
  PutFigures(j, figures);
  return j.dump();
}

}  // namespace tiptoe
