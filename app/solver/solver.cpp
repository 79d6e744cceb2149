#include "app/solver/solver.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/replay/replay_session.h"
#include "app/solver/floor_map.h"
#include "app/solver/level_run.h"
#include "app/solver/search_random.h"
#include "app/solver/simplify.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/mechanisms/stair.h"

namespace tiptoe {
namespace {

// Stick values whose short form reads back as the same float, so the file is the plan.
constexpr Vector2 kSticks[] = {{1, 0},       {0, 1},        {-1, 0},       {0, -1},
                               {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
constexpr int64_t kHolds[] = {10, 20, 30, 45, 60};
// The buttons a level may need pressed while it is played: a card's popup, then the cards.
const char* const kCardClicks[] = {"UI/ItemUnLockPopup/Panel/UseButton", "UI/Screens/Running/RunHUD/GunButton",
                                   "UI/Screens/Running/RunHUD/StealthButton",
                                   "UI/Screens/Running/RunHUD/SmallerButton"};
constexpr float kCellMetres = 0.5f;
constexpr int64_t kSliceFrames = 120;
constexpr int kActionsPerRound = 12;
constexpr int64_t kFramesPerRound = 480;
// The win follows the stairs by a delay the level's tuning sets; a replay settles this long.
constexpr int64_t kStairsWait = kReplaySettleFrames;

struct Cell {
  std::vector<ReplaySegment> plan;
  int64_t frames = 0;
  double progress = 0;
  int64_t chosen = 0, seen = 0;
  // The world at this cell, saved the first time the cell is picked. Until then the cell is
  // reached from `base`, the save its round started from, which the first `baseSegments`
  // segments of the plan lead to: a restore and at most one round of play.
  std::shared_ptr<const LevelRun::Saved> saved, base;
  size_t baseSegments = 0;
};

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

uint64_t CellKey(const RunView& v) {
  auto grid = [](float metres) { return static_cast<uint64_t>(std::floor(metres / kCellMetres) + 4096) & 0x1FFF; };
  uint64_t flags = (v.hasKey ? 1u : 0u) | (v.hasUniform ? 2u : 0u) | (v.invisible ? 4u : 0u) | (v.gun ? 8u : 0u);
  uint64_t slice = static_cast<uint64_t>(v.frame / kSliceFrames) & 0xFFF;
  return grid(v.spy.x) | grid(v.spy.z) << 13 | flags << 26 | (static_cast<uint64_t>(std::min(v.doorsOpen, 15)) << 30) |
         (static_cast<uint64_t>(std::min(v.guardsDown, 15)) << 34) | slice << 38;
}

// Higher is further on: what the spy holds and has done first, then nearness to the stairs.
double Progress(const RunView& v, const FloorMap* floor) {
  double p = 3.0 * ((v.hasKey ? 1 : 0) + (v.hasUniform ? 1 : 0) + (v.gun ? 1 : 0) + (v.invisible ? 1 : 0)) +
             3.0 * v.doorsOpen + 2.0 * v.guardsDown;
  if (floor) p -= 0.5 * floor->Distance(v.spy);
  return p;
}

class Search {
 public:
  explicit Search(const SolveOptions& options) : options_(options), random_(options.searchSeed) {}

  SolveResult Run() {
    Log::Muted quiet;
    if (!run_.Start(options_.scene, options_.seed, &result_.error)) return Finish();
    if (Stair* stair = run_.world()->FindObjectOfType<Stair>()) {
      stairs_ = stair->transform()->position();
      floor_.Build(*stairs_);
    }
    std::vector<ReplaySegment> root;
    if (run_.CanClick(kPlayButton)) {
      ReplaySegment play;
      play.clickPath = kPlayButton;
      play.frames = 2;
      std::string error;
      if (run_.Play(play, nullptr, &error) != play.frames) {
        result_.error = "the Play button does not start the level: " + error;
        return Finish();
      }
      root.push_back(play);
    }
    roundBase_ = run_.Save();
    roundBaseSegments_ = root.size();
    Offer(root, 0, run_.view());
    std::vector<ReplaySegment> plan;
    bool alive = false;
    while (!result_.won && run_.ticks() < options_.frameBudget) {
      ++result_.rounds;
      // Going on from where the last round stopped needs no restore: half the time, when the spy
      // is still free, the round's end is the cell picked.
      if (!alive || random_.Below(2) == 0) {
        Cell& cell = Pick();
        ++cell.chosen;
        plan = cell.plan;
        Restore(cell);
      }
      Explore(plan);
      const RunView& v = run_.view();
      alive = v.end.empty() && !v.doomed() && run_.frame() < options_.maxPlanFrames;
    }
    return Finish();
  }

 private:
  SolveResult Finish() {
    result_.framesSimulated = run_.ticks();
    result_.cells = cells_.size();
    return std::move(result_);
  }

  Cell& Pick() {
    double best = -1e300;
    for (auto& [key, cell] : cells_) best = std::max(best, cell.progress);
    double total = 0;
    weights_.clear();
    for (auto& [key, cell] : cells_) {
      double novelty = 1.0 / std::sqrt(1.0 + static_cast<double>(cell.chosen)) +
                       0.5 / std::sqrt(1.0 + static_cast<double>(cell.seen));
      double w = novelty * (0.1 + std::exp(0.6 * (cell.progress - best)));
      weights_.push_back(w);
      total += w;
    }
    double r = random_.Unit() * total;
    size_t i = 0;
    for (auto& [key, cell] : cells_) {
      r -= weights_[i++];
      if (r <= 0) return cell;
    }
    return cells_.begin()->second;
  }

  // The world back at the cell (see Cell), and the cell's save the base of what this round finds.
  void Restore(Cell& cell) {
    if (!cell.saved) {
      const std::vector<ReplaySegment> prefix(cell.plan.begin(),
                                              cell.plan.begin() + static_cast<std::ptrdiff_t>(cell.baseSegments));
      run_.Restore(*cell.base, prefix);
      for (size_t i = cell.baseSegments; i < cell.plan.size(); ++i) run_.Play(cell.plan[i], nullptr);
      cell.saved = run_.Save();
      cell.base.reset();
    } else {
      run_.Restore(*cell.saved, cell.plan);
    }
    roundBase_ = cell.saved;
    roundBaseSegments_ = cell.plan.size();
  }

  void Note(const RunView& v) {
    if (stairs_) {
      double d = Flat(v.spy, *stairs_);
      if (result_.bestDistance < 0 || d < result_.bestDistance) result_.bestDistance = d;
    }
  }

  void Offer(const std::vector<ReplaySegment>& plan, int64_t frames, const RunView& v) {
    Note(v);
    const uint64_t key = CellKey(v);
    auto [it, fresh] = cells_.try_emplace(key);
    Cell& cell = it->second;
    ++cell.seen;
    if (fresh || frames < cell.frames) {
      cell.plan = plan;
      cell.frames = frames;
      cell.progress = Progress(v, stairs_ ? &floor_ : nullptr);
      cell.saved.reset();
      cell.base = roundBase_;
      cell.baseSegments = roundBaseSegments_;
    }
  }

  ReplaySegment NextAction(const ReplaySegment* last) {
    ReplaySegment s;
    if (random_.Below(30) == 0) {
      for (const char* path : kCardClicks)
        if (run_.CanClick(path) && random_.Below(2) == 0) {
          s.clickPath = path;
          s.frames = 2;
          return s;
        }
    }
    if (last && last->stick && random_.Below(2) == 0) {
      s.stick = last->stick;
    } else if (int pick = random_.Below(9); pick < 8) {
      s.stick = kSticks[pick];
    }
    s.frames = kHolds[random_.Below(static_cast<int>(std::size(kHolds)))];
    return s;
  }

  void Explore(std::vector<ReplaySegment>& plan) {
    int64_t spent = 0;
    for (int a = 0; a < kActionsPerRound && spent < kFramesPerRound; ++a) {
      if (run_.frame() >= options_.maxPlanFrames) return;
      if (run_.view().steppedOn) return WaitForWin(plan);
      ReplaySegment action = NextAction(plan.empty() ? nullptr : &plan.back());
      const int64_t startFrame = run_.frame();
      plan.push_back(action);
      int64_t played = run_.Play(action, [&](const RunView& v) {
        if (v.doomed() || v.steppedOn) return false;
        if (!action.click()) {
          plan.back().frames = v.frame - startFrame;
          Offer(plan, v.frame, v);
        }
        return true;
      });
      spent += played;
      plan.back().frames = std::max<int64_t>(played, action.click() ? 2 : 1);
      const RunView& v = run_.view();
      if (played == 0) {
        plan.pop_back();
        continue;
      }
      if (!v.end.empty() || v.doomed()) return Ended(plan, v);
      if (action.click()) Offer(plan, v.frame, v);
    }
    if (run_.view().steppedOn) WaitForWin(plan);
  }

  // On the stairs the spy walks down on its own and the level is won a moment later.
  void WaitForWin(std::vector<ReplaySegment>& plan) {
    ReplaySegment wait;
    wait.frames = kStairsWait;
    plan.push_back(wait);
    plan.back().frames = std::max<int64_t>(run_.Play(wait, nullptr), 1);
    Ended(plan, run_.view());
  }

  void Ended(std::vector<ReplaySegment>& plan, const RunView& v) {
    Note(v);
    if (v.end == "won") {
      result_.won = true;
      result_.winFrame = v.frame;
      result_.plan = plan;
      return;
    }
    const std::string cause = v.cause();
    if (!cause.empty()) ++result_.ends[cause];
  }

  SolveOptions options_;
  SearchRandom random_;
  LevelRun run_;
  std::shared_ptr<const LevelRun::Saved> roundBase_;
  size_t roundBaseSegments_ = 0;
  SolveResult result_;
  std::optional<Vector3> stairs_;
  FloorMap floor_;
  // Ordered, so that picking walks the cells the same way on every machine.
  std::map<uint64_t, Cell> cells_;
  std::vector<double> weights_;
};

}  // namespace

std::string SolveResult::MostCommonEnd() const {
  std::string best;
  int64_t count = 0;
  for (const auto& [end, n] : ends)
    if (n > count) best = end, count = n;
  return best;
}

SolveResult Solve(const SolveOptions& options) {
  // A win counts when its plan wins played afresh too, as its replay file will: a run that went
  // through saves and restores differs from a fresh one by Bullet's contact caches, which a save
  // settles (see engine/physics/physics_snapshot.cpp). Otherwise the search starts again, with
  // the next search seed and what is left of the budget. (The check plays in a world of its own,
  // so it waits for the search's world to be gone: the game keeps one record per process.)
  SolveResult result;
  SolveOptions attempt = options;
  std::map<std::string, int64_t> ends;
  int64_t spent = 0;
  for (;;) {
    result = Search(attempt).Run();
    spent += result.framesSimulated;
    for (const auto& [end, n] : result.ends) ends[end] += n;
    if (!result.won) break;
    PlanOutcome o = PlayPlan(options.scene, options.seed, result.plan);
    spent += o.frame;
    if (o.end == "won") break;
    ++ends["won only after a restore"];
    result.won = false;
    attempt.frameBudget = options.frameBudget - spent;
    ++attempt.searchSeed;
    if (attempt.frameBudget <= 0) break;
  }
  result.framesSimulated = spent;
  result.ends = std::move(ends);
  if (result.won) {
    result.framesSimulated += Simplify(options.scene, options.seed, result.plan);
    PlanOutcome o = PlayPlan(options.scene, options.seed, result.plan);
    result.winFrame = o.frame;
  }
  return result;
}

}  // namespace tiptoe
