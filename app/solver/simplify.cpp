#include "app/solver/simplify.h"

#include "app/solver/plan_play.h"
#include "app/solver/plan_probe.h"

namespace tiptoe {

int64_t Simplify(const std::string& scene, uint32_t seed, std::vector<ReplaySegment>& plan) {
  // Within a pass the candidates are asked first to last, each leaving the plan no earlier than the
  // one before, so one run along the plan serves the pass.
  PlanProbe probe(scene, seed);
  auto keep = [&](std::vector<ReplaySegment>& candidate) {
    if (!probe.Wins(plan, candidate)) return false;
    plan = std::move(candidate);
    return true;
  };
  MergeAlike(plan);
  // A press the win does not need becomes a wait of the same length, so the rest keeps its timing.
  for (size_t i = 0; i < plan.size(); ++i) {
    if (!plan[i].click() || plan[i].clickPath == kPlayButton) continue;
    std::vector<ReplaySegment> candidate = plan;
    candidate[i].clickPath.clear();
    candidate[i].clickAt.reset();
    keep(candidate);
  }
  MergeAlike(plan);
  // Then each segment left out, first to last: a detour the random walk took, or a wait not needed.
  for (size_t i = 0; i < plan.size();) {
    if (plan[i].clickPath == kPlayButton) {
      ++i;
      continue;
    }
    std::vector<ReplaySegment> candidate = plan;
    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
    MergeAlike(candidate);
    if (!keep(candidate)) ++i;
  }
  return probe.frames();
}

}  // namespace tiptoe
