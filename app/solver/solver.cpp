#include "app/solver/solver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "app/replay/replay_session.h"
#include "app/solver/level_run.h"
#include "app/solver/search_random.h"
#include "app/solver/search_targets.h"
#include "app/solver/simplify.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/player/player.h"

namespace tiptoe {
namespace {

constexpr int64_t kHolds[] = {10, 20, 30, 45, 60};
// How long a walk to a target or a wait lasts, at most.
constexpr int64_t kSpans[] = {30, 60, 120, 240};
// A walk looks again which way to go this often.
constexpr int64_t kSteerFrames = 8;
// A walk that has not moved the spy this far in a steer has run into something.
constexpr float kStuckMetres = 0.05f;
// The buttons a level may need pressed while it is played: a card's popup, then the cards.
const char* const kCardPopup = "UI/ItemUnLockPopup/Panel/UseButton";
const char* const kCardClicks[] = {kCardPopup, "UI/Screens/Running/RunHUD/GunButton",
                                   "UI/Screens/Running/RunHUD/StealthButton",
                                   "UI/Screens/Running/RunHUD/SmallerButton"};
constexpr float kCellMetres = 0.5f;
constexpr int64_t kSliceFrames = 120;
constexpr int kActionsPerRound = 12;
constexpr int64_t kFramesPerRound = 480;
// The win follows the stairs by a delay the level's tuning sets; a replay settles this long.
constexpr int64_t kStairsWait = kReplaySettleFrames;

// A saved moment of the search, and the one it was reached from: a save dropped to keep memory
// in bounds is stood in for by the nearest ancestor still held, and the segments since.
struct SaveNode {
  std::shared_ptr<const LevelRun::Saved> saved;
  std::shared_ptr<SaveNode> parent;
  size_t segments = 0;  // the plan's first `segments` segments lead here
};

// Cells are told apart by where the spy is, what it holds and has done, the clock's slice, and
// the level's mechanisms.
struct CellKey {
  uint64_t place;
  uint64_t mechanisms;
  auto operator<=>(const CellKey&) const = default;
};

struct Cell {
  std::vector<ReplaySegment> plan;
  int64_t frames = 0;
  double progress = 0;
  int64_t chosen = 0, seen = 0;
  // The world at this cell, saved the first time the cell is picked. Until then, or after its
  // save was dropped, the cell is reached from `base` (or its nearest held ancestor), which the
  // first segments of the plan lead to, and the rest of the plan played.
  std::shared_ptr<SaveNode> own, base;
};

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

CellKey KeyOf(const RunView& v) {
  auto grid = [](float metres) { return static_cast<uint64_t>(std::floor(metres / kCellMetres) + 4096) & 0x1FFF; };
  uint64_t flags = (v.hasKey ? 1u : 0u) | (v.hasUniform ? 2u : 0u) | (v.invisible ? 4u : 0u) | (v.gun ? 8u : 0u);
  uint64_t slice = static_cast<uint64_t>(v.frame / kSliceFrames) & 0xFFF;
  return {grid(v.spy.x) | grid(v.spy.z) << 13 | flags << 26 | (static_cast<uint64_t>(std::min(v.doorsOpen, 15)) << 30) |
              (static_cast<uint64_t>(std::min(v.guardsDown, 15)) << 34) | slice << 38,
          v.mechanisms};
}

// Higher is further on: what the spy holds and has done first (the level's mechanisms used
// among it), then nearness to the stairs, and of a body the spy can push to a switch plate
// (`pushGap` metres; 0 where the level has none).
double Progress(const RunView& v, const FloorMap* floor, double pushGap) {
  double p = 3.0 * ((v.hasKey ? 1 : 0) + (v.hasUniform ? 1 : 0) + (v.gun ? 1 : 0) + (v.invisible ? 1 : 0)) +
             3.0 * v.doorsOpen + 2.0 * v.guardsDown + 1.5 * v.mechanismsUsed - 0.5 * pushGap;
  if (floor) p -= 0.5 * floor->Distance(v.spy);
  return p;
}

class Search {
 public:
  explicit Search(const SolveOptions& options) : options_(options), random_(options.searchSeed) {}

  SolveResult Run() {
    Log::Muted quiet;
    if (!run_.Start(options_.scene, options_.seed, &result_.error)) return Finish();
    if (Player* spy = Player::Instance()) targets_ = FindSearchTargets(*run_.world(), spy->transform()->position());
    // The stairs come first when the level has them.
    if (!targets_.empty() && targets_.front().what == "Stair") stairs_ = &targets_.front();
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
    roundNode_ = std::make_shared<SaveNode>(SaveNode{run_.Save(), nullptr, root.size()});
    root_ = roundNode_;
    Offer(root, 0, run_.view());
    std::vector<ReplaySegment> plan;
    bool alive = false;
    while (!result_.won && run_.ticks() < options_.frameBudget) {
      ++result_.rounds;
      // Going on from where the last round stopped needs no restore: half the time, when the spy
      // is still free, the round's end is the cell picked.
      if (!alive || random_.Below(2) == 0) {
        auto& [key, cell] = Pick();
        ++cell.chosen;
        plan = cell.plan;
        Restore(key, cell);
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
    result_.savesDropped = dropped_;
    return std::move(result_);
  }

  double Weight(const Cell& cell, double best) const {
    double novelty =
        1.0 / std::sqrt(1.0 + static_cast<double>(cell.chosen)) + 0.5 / std::sqrt(1.0 + static_cast<double>(cell.seen));
    return novelty * (0.1 + std::exp(0.6 * (cell.progress - best)));
  }

  double BestProgress() const {
    double best = -1e300;
    for (auto& [key, cell] : cells_) best = std::max(best, cell.progress);
    return best;
  }

  std::pair<const CellKey, Cell>& Pick() {
    const double best = BestProgress();
    double total = 0;
    weights_.clear();
    for (auto& [key, cell] : cells_) {
      weights_.push_back(Weight(cell, best));
      total += weights_.back();
    }
    double r = random_.Unit() * total;
    size_t i = 0;
    for (auto& entry : cells_) {
      r -= weights_[i++];
      if (r <= 0) return entry;
    }
    return *cells_.begin();
  }

  // The world back at the cell (see Cell), and the cell's save the base of what this round finds.
  void Restore(const CellKey& key, Cell& cell) {
    if (cell.own && cell.own->saved) {
      run_.Restore(*cell.own->saved, cell.plan);
    } else {
      // The nearest save held on the way to the cell; the first is never dropped.
      SaveNode* from = cell.own ? cell.own.get() : cell.base.get();
      while (!from->saved) from = from->parent.get();
      const std::vector<ReplaySegment> prefix(cell.plan.begin(),
                                              cell.plan.begin() + static_cast<std::ptrdiff_t>(from->segments));
      run_.Restore(*from->saved, prefix);
      for (size_t i = from->segments; i < cell.plan.size(); ++i) run_.Play(cell.plan[i], nullptr);
      if (cell.own) {
        cell.own->saved = run_.Save();
      } else {
        cell.own = std::make_shared<SaveNode>(SaveNode{run_.Save(), cell.base, cell.plan.size()});
        cell.base.reset();
      }
      held_.emplace_back(key, cell.own);
      if (options_.maxSaves > 0 && held_.size() > options_.maxSaves) DropSaves();
    }
    roundNode_ = cell.own;
  }

  // Keeps the saves most likely to be picked again: those of the cells weighted highest.
  void DropSaves() {
    const double best = BestProgress();
    std::vector<std::tuple<double, CellKey, std::shared_ptr<SaveNode>>> ranked;
    for (auto& [key, weak] : held_) {
      std::shared_ptr<SaveNode> node = weak.lock();
      if (!node || !node->saved || node == root_) continue;
      auto it = cells_.find(key);
      // A save whose cell was since reached a shorter way only stands in for its descendants.
      const bool current = it != cells_.end() && it->second.own == node;
      ranked.emplace_back(current ? Weight(it->second, best) : -1.0, key, std::move(node));
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      return std::tie(std::get<0>(a), std::get<1>(a)) > std::tie(std::get<0>(b), std::get<1>(b));
    });
    const size_t keep = options_.maxSaves * 3 / 4;
    held_.clear();
    held_.emplace_back(CellKey{}, root_);
    for (size_t i = 0; i < ranked.size(); ++i) {
      auto& [weight, key, node] = ranked[i];
      if (i + 1 < keep) {
        held_.emplace_back(key, node);
      } else {
        node->saved.reset();
        ++dropped_;
      }
    }
  }

  void Note(const RunView& v) {
    if (stairs_) {
      double d = Flat(v.spy, stairs_->map.goal());
      if (result_.bestDistance < 0 || d < result_.bestDistance) result_.bestDistance = d;
    }
  }

  void Offer(const std::vector<ReplaySegment>& plan, int64_t frames, const RunView& v) {
    Note(v);
    auto [it, fresh] = cells_.try_emplace(KeyOf(v));
    Cell& cell = it->second;
    ++cell.seen;
    if (fresh || frames < cell.frames) {
      cell.plan = plan;
      cell.frames = frames;
      cell.progress = Progress(v, stairs_ ? &stairs_->map : nullptr, PushGap());
      cell.own.reset();
      cell.base = roundNode_;
    }
  }

  // Metres between the nearest pair of a body the spy can push and a switch plate.
  double PushGap() {
    run_.mechanisms().MovablePositions(movables_);
    double gap = -1;
    for (const SearchTarget& t : targets_) {
      if (!t.plate) continue;
      for (Vector3 body : movables_) {
        const double d = Flat(body, t.map.goal());
        if (gap < 0 || d < gap) gap = d;
      }
    }
    return std::max(gap, 0.0);
  }

  ReplaySegment RandomAction(const ReplaySegment* last) {
    ReplaySegment s;
    // A card's popup holds the level up until it is answered: answering soon is most often right.
    if (random_.Below(2) == 0 && run_.CanClick(kCardPopup)) {
      s.clickPath = kCardPopup;
      s.frames = 2;
      return s;
    }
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
      s.stick = kSearchSticks[pick];
    }
    s.frames = kHolds[random_.Below(static_cast<int>(std::size(kHolds)))];
    return s;
  }

  enum class Step { on, ended, none };

  // Plays one segment onto the plan, offering every cell met on the way. The same input as the
  // segment before goes on in it (the same events, and a shorter plan to keep in every cell),
  // unless that segment leads to the round's save.
  Step Play(std::vector<ReplaySegment>& plan, const ReplaySegment& action, int64_t& spent) {
    const bool merged = !action.click() && plan.size() > roundNode_->segments && !plan.back().click() &&
                        plan.back().stick == action.stick && plan.back().key == action.key;
    if (!merged) {
      plan.push_back(action);
      plan.back().frames = 0;
    }
    const int64_t startFrame = run_.frame() - plan.back().frames;
    int64_t played = run_.Play(action, [&](const RunView& v) {
      if (v.doomed() || v.steppedOn) return false;
      if (!action.click()) {
        plan.back().frames = v.frame - startFrame;
        Offer(plan, v.frame, v);
      }
      return true;
    });
    spent += played;
    plan.back().frames = std::max<int64_t>(run_.frame() - startFrame, action.click() ? 2 : 1);
    const RunView& v = run_.view();
    if (played == 0) {
      if (!merged) plan.pop_back();
      return Step::none;
    }
    if (!v.end.empty() || v.doomed()) {
      Ended(plan, v);
      return Step::ended;
    }
    if (action.click()) Offer(plan, v.frame, v);
    return Step::on;
  }

  // Walks along the floor's way to a target still there for a span, looking again which way to
  // go every few frames, until it is reached or the spy runs into something.
  Step Walk(std::vector<ReplaySegment>& plan, int64_t& spent) {
    std::vector<const SearchTarget*> present;
    for (const SearchTarget& t : targets_)
      if (t.present()) present.push_back(&t);
    if (present.empty()) return Step::none;
    const SearchTarget& target = *present[static_cast<size_t>(random_.Below(static_cast<int>(present.size())))];
    const int64_t span = kSpans[random_.Below(static_cast<int>(std::size(kSpans)))];
    Step step = Step::none;
    for (int64_t walked = 0; walked < span && run_.frame() < options_.maxPlanFrames;) {
      if (run_.view().steppedOn) break;
      const Vector3 from = run_.view().spy;
      std::optional<Vector2> way = target.map.Toward(from);
      if (!way) break;
      ReplaySegment s;
      s.stick = StickToward(*way);
      s.frames = kSteerFrames;
      const int64_t before = spent;
      step = Play(plan, s, spent);
      if (step != Step::on) break;
      walked += spent - before;
      if (Flat(run_.view().spy, from) < kStuckMetres) break;
    }
    return step;
  }

  void Explore(std::vector<ReplaySegment>& plan) {
    int64_t spent = 0;
    for (int a = 0; a < kActionsPerRound && spent < kFramesPerRound; ++a) {
      if (run_.frame() >= options_.maxPlanFrames) return;
      if (run_.view().steppedOn) return WaitForWin(plan);
      Step step;
      // Walks to targets and waits for what moves to pass, beside random steps.
      if (const int kind = random_.Below(10); kind < 3) {
        step = Walk(plan, spent);
      } else if (kind == 3) {
        ReplaySegment wait;
        wait.frames = kSpans[random_.Below(static_cast<int>(std::size(kSpans)))];
        step = Play(plan, wait, spent);
      } else {
        step = Play(plan, RandomAction(plan.empty() ? nullptr : &plan.back()), spent);
      }
      if (step == Step::ended) return;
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
  std::shared_ptr<SaveNode> root_, roundNode_;
  // The saves held, with their cells, in the order taken; expired entries are left for DropSaves.
  std::vector<std::pair<CellKey, std::weak_ptr<SaveNode>>> held_;
  int64_t dropped_ = 0;
  SolveResult result_;
  std::vector<SearchTarget> targets_;
  const SearchTarget* stairs_ = nullptr;
  // Ordered, so that picking walks the cells the same way on every machine.
  std::map<CellKey, Cell> cells_;
  std::vector<double> weights_;
  std::vector<Vector3> movables_;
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
  int64_t spent = 0, dropped = 0;
  for (;;) {
    result = Search(attempt).Run();
    spent += result.framesSimulated;
    dropped += result.savesDropped;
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
  result.savesDropped = dropped;
  result.ends = std::move(ends);
  if (result.won) {
    result.framesSimulated += Simplify(options.scene, options.seed, result.plan);
    PlanOutcome o = PlayPlan(options.scene, options.seed, result.plan);
    result.winFrame = o.frame;
  }
  return result;
}

}  // namespace tiptoe
