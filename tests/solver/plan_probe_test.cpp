// Checks of a plan's variants that share the plan's beginning: they must answer as a fresh start
// of the level playing each variant answers, whether a forked copy of the run plays the variant's
// tail or, when no copy can be made, a fresh start does.
#include "app/solver/plan_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "app/solver/plan_frames.h"
#include "app/solver/plan_play.h"
#include "engine/core/application.h"

namespace tiptoe {
namespace {

using Plan = std::vector<ReplaySegment>;

ReplaySegment Hold(int64_t frames, std::optional<Vector2> stick = std::nullopt) {
  ReplaySegment s;
  s.frames = frames;
  s.stick = stick;
  return s;
}

ReplaySegment Press(const std::string& path) {
  ReplaySegment s;
  s.frames = 2;
  s.clickPath = path;
  return s;
}

ReplaySegment Key(int64_t frames) {
  ReplaySegment s;
  s.frames = frames;
  s.key = KeyCode::Space;
  return s;
}

TEST(PlanFrames, SharedFramesFollowTheEventsNotTheSegments) {
  const Vector2 east{1, 0}, north{0, 1};
  struct Case {
    const char* what;
    Plan a, b;
    int64_t shared;
  };
  const Case cases[] = {
      {"the same plan", {Press("P"), Hold(10, east)}, {Press("P"), Hold(10, east)}, 12},
      {"a hold cut in two", {Hold(10, east), Hold(5)}, {Hold(4, east), Hold(6, east), Hold(5)}, 15},
      {"a hold held longer", {Hold(10, east), Hold(5, north)}, {Hold(14, east), Hold(5, north)}, 10},
      {"a wait held shorter", {Hold(10), Hold(5, north)}, {Hold(7), Hold(5, north)}, 7},
      {"another stick", {Hold(10, east)}, {Hold(10, north)}, 0},
      {"a press made a wait", {Hold(3), Press("P"), Hold(4)}, {Hold(3), Hold(2), Hold(4)}, 3},
      {"a press held longer", {Press("P"), Hold(4)}, {ReplaySegment{3, {}, {}, "P", {}}, Hold(4)}, 0},
      // A key is let go and pressed again where a segment of it ends: no piece of it is the same.
      {"a key cut in two", {Key(10)}, {Key(4), Key(6)}, 0},
      {"a key held longer", {Key(10), Hold(2)}, {Key(12), Hold(2)}, 0},
      {"the stick let go against a centred stick", {Hold(5)}, {Hold(5, Vector2{})}, 0},
      {"one plan the beginning of the other", {Hold(5, east)}, {Hold(5, east), Hold(5)}, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SharedFrames(c.a, c.b), c.shared) << c.what;
    EXPECT_EQ(SharedFrames(c.b, c.a), c.shared) << c.what << ", the other way";
  }
}

TEST(PlanFrames, CutsLandInsideHoldsOnly) {
  const Plan plan = {Press("P"), Hold(10, Vector2{1, 0}), Key(6), Hold(4)};
  EXPECT_EQ(CutAtOrBefore(plan, 1), 0);    // inside the press
  EXPECT_EQ(CutAtOrBefore(plan, 7), 7);    // inside the hold
  EXPECT_EQ(CutAtOrBefore(plan, 15), 12);  // inside the key, back to its start
  EXPECT_EQ(CutAtOrBefore(plan, 99), 22);  // past the end
  const Plan middle = Slice(plan, 7, 20);
  ASSERT_EQ(middle.size(), 3u);
  EXPECT_EQ(middle[0].frames, 5);
  EXPECT_EQ(middle[1], plan[2]);
  EXPECT_EQ(middle[2].frames, 2);
  EXPECT_EQ(PlanFrames(middle), 13);
}

// Stage1's hand-written win and variants of it; a fresh start's answer for each is played once.
class PlanProbeOnStage1 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
    Replay replay;
    std::string error;
    ASSERT_TRUE(LoadReplay(std::string(TIPTOE_REPLAYS_DIR) + "/Stage1-won.json", replay, &error)) << error;
    ASSERT_EQ(replay.segments.size(), 6u) << "the variants below are made for Stage1-won's six segments";
    const Plan& p = replay.segments;
    auto with = [&](size_t i, int64_t frames) {
      Plan v = p;
      v[i].frames = frames;
      return v;
    };
    Plan noPlay = p;
    noPlay[0].clickPath.clear();
    Plan noWait = p;
    noWait.erase(noWait.begin() + 2);
    Plan turned = p;
    turned[3].stick = Vector2{-1, 0};
    Plan cutInTwo = p;
    cutInTwo[5].frames = 300;
    cutInTwo.push_back(Hold(p[5].frames - 300, p[5].stick));
    // In the order a pass asks (each leaving the plan no earlier), then back to an earlier one.
    cases_ = new Cases{p,
                       {{"the plan", p},
                        {"no Play", noPlay},
                        {"the first step longer", with(1, p[1].frames + 16)},
                        {"the wait left out", noWait},
                        {"the walk east turned west", turned},
                        {"the walk east longer", with(3, p[3].frames + 16)},
                        {"the last walk cut in two", cutInTwo},
                        {"the last walk far too short", with(5, 50)},
                        {"the wait longer, asked last", with(2, p[2].frames + 4)}},
                       {}};
  }
  static void TearDownTestSuite() { delete cases_; }

  static const Plan& plan() { return cases_->plan; }
  static const std::string& what(size_t i) { return cases_->variants[i].first; }
  static const Plan& variant(size_t i) { return cases_->variants[i].second; }
  static size_t count() { return cases_->variants.size(); }
  static bool WinsAfresh(size_t i) {
    auto [at, fresh] = cases_->afresh.try_emplace(i, false);
    if (fresh) at->second = PlayPlan("Stage1", 1, variant(i)).end == "won";
    return at->second;
  }

 private:
  struct Cases {
    Plan plan;
    std::vector<std::pair<std::string, Plan>> variants;
    std::map<size_t, bool> afresh;
  };
  static inline Cases* cases_ = nullptr;
};

TEST_F(PlanProbeOnStage1, AgreesWithAFreshStartOnWinsAndLosses) {
  ASSERT_TRUE(WinsAfresh(0)) << "Stage1-won no longer wins";
  int losses = 0;
  for (size_t i = 0; i < count(); ++i) losses += WinsAfresh(i) ? 0 : 1;
  EXPECT_GT(losses, 0) << "no variant loses: the table tells nothing";
  // The fresh starts are played first: the game holds one run at a time.
  PlanProbe probe("Stage1", 1);
  for (size_t i = 0; i < count(); ++i) EXPECT_EQ(probe.Wins(plan(), variant(i)), WinsAfresh(i)) << what(i);
  EXPECT_GT(probe.forks(), 0);
  EXPECT_EQ(probe.fallbacks(), 0);
}

TEST_F(PlanProbeOnStage1, AFreshStartAnswersWhenNoCopyDoes) {
  const std::vector<PlanProbe::Fork> failing = {
      [] {
        errno = EAGAIN;
        return pid_t{-1};
      },
      // A copy that dies without saying won or lost.
      [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(3);
        return child;
      },
  };
  // A loss and a win, each leaving the plan before the run along it could answer alone.
  const size_t asked[] = {1, 2};
  ASSERT_FALSE(WinsAfresh(1));
  ASSERT_TRUE(WinsAfresh(2));
  for (const PlanProbe::Fork& fork : failing) {
    PlanProbe probe("Stage1", 1, fork);
    for (size_t i : asked) EXPECT_EQ(probe.Wins(plan(), variant(i)), WinsAfresh(i)) << what(i);
    EXPECT_EQ(probe.fallbacks(), static_cast<int>(std::size(asked)));
  }
}

}  // namespace
}  // namespace tiptoe
