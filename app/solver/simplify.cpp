#include "app/solver/simplify.h"

#include "app/solver/plan_play.h"

namespace tiptoe {

int64_t Simplify(const std::string& scene, uint32_t seed, std::vector<ReplaySegment>& plan) {
  int64_t ticks = 0;
  auto wins = [&](const std::vector<ReplaySegment>& candidate) {
    PlanOutcome o = PlayPlan(scene, seed, candidate);
    ticks += o.frame;
    return o.end == "won";
  };
  MergeAlike(plan);
  // A press the win does not need becomes a wait of the same length, so the rest keeps its timing.
  for (size_t i = 0; i < plan.size(); ++i) {
    if (!plan[i].click() || plan[i].clickPath == kPlayButton) continue;
    std::vector<ReplaySegment> candidate = plan;
    candidate[i].clickPath.clear();
    candidate[i].clickAt.reset();
    if (wins(candidate)) plan = std::move(candidate);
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
    if (wins(candidate))
      plan = std::move(candidate);
    else
      ++i;
  }
  return ticks;
}

}  // namespace tiptoe
