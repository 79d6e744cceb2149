// What the search is made of, on shipped levels: the level's mechanisms read into the state that
// tells cells apart, walks along the floor to a target, and a bound on snapshots that still wins.
#include <gtest/gtest.h>

#include <cmath>

#include "app/solver/level_run.h"
#include "app/solver/plan_play.h"
#include "app/solver/search_targets.h"
#include "app/solver/solver.h"
#include "engine/core/transform.h"
#include "tests/solver/search_fixtures.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetResourcesPath(kResources); }

  // The level started and its Play button pressed.
  void Start(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(run_.Start(scene, 1, &error)) << error;
    ReplaySegment play;
    play.clickPath = kPlayButton, play.frames = 2;
    ASSERT_EQ(run_.Play(play, nullptr, &error), 2) << error;
  }

  void Hold(std::optional<Vector2> stick, int64_t frames) {
    ReplaySegment s;
    s.stick = stick, s.frames = frames;
    run_.Play(s, nullptr);
  }

  // Steers along the target's way every few frames, as the search's walks do; the frames it took.
  int64_t WalkTo(const SearchTarget& target, int64_t most) {
    int64_t frames = 0;
    while (frames < most && run_.view().end.empty()) {
      std::optional<Vector2> way = target.map.Toward(run_.view().spy);
      if (!way) break;
      Hold(StickToward(*way), 8);
      frames += 8;
    }
    Hold(std::nullopt, 4);
    return frames;
  }

  LevelRun run_;
};

TEST(StickTowardTest, PicksTheNearestOfTheEightDirections) {
  const std::pair<Vector2, Vector2> cases[] = {
      {{1, 0.1f}, {1, 0}}, {{-0.2f, -3}, {0, -1}}, {{2, 1.9f}, {0.7f, 0.7f}}, {{-1, 0.8f}, {-0.7f, 0.7f}}};
  for (auto [way, stick] : cases) EXPECT_EQ(StickToward(way), stick) << way.x << ", " << way.y;
}

// Guards walking their rounds and the spy walking about change nothing of the mechanisms: their
// state alone would split one state of the level into thousands.
TEST_F(SearchTest, FiguresMovingLeaveTheMechanismsStateAlone) {
  Start("Stage1");
  const uint64_t before = run_.view().mechanisms;
  Hold(Vector2{1, 0}, 40);
  Hold(std::nullopt, 150);
  EXPECT_EQ(run_.view().mechanisms, before);
  EXPECT_EQ(run_.view().mechanismsUsed, 0);
  EXPECT_FALSE(run_.view().doomed());
}

// Stage5 without its guards: a walk along the floor steps onto the switch plate, whose traps turn
// the level's state into another; stepping on it again turns them back, and the state with them.
TEST_F(SearchTest, AWalkReachesASwitchPlateAndTheStateFollowsTheSwitch) {
  Json guardless = ReadScene("Stage5");
  RemovePrefab(guardless, "Prefabs/Guard");
  MutatedResources resources({{"Stage5", guardless}});
  Start("Stage5");
  std::vector<SearchTarget> targets = FindSearchTargets(*run_.world(), run_.view().spy);
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front().what, "Stair");
  const SearchTarget* plate = nullptr;
  for (const SearchTarget& t : targets)
    if (t.what == "ElecSwitch") plate = &t;
  ASSERT_NE(plate, nullptr);
  const uint64_t start = run_.view().mechanisms;
  const Vector3 at = plate->object->transform()->position();

  EXPECT_LT(WalkTo(*plate, 400), 400) << "the walk did not arrive";
  EXPECT_LT(Flat(run_.view().spy, at), 0.5f);
  const uint64_t pressed = run_.view().mechanisms;
  EXPECT_NE(pressed, start) << "the plate's traps did not change the state";
  EXPECT_GT(run_.view().mechanismsUsed, 0);

  Hold(Vector2{1, 0}, 80);  // off the plate: its traps stay as switched
  EXPECT_GT(Flat(run_.view().spy, at), 1.0f);
  EXPECT_EQ(run_.view().mechanisms, pressed);
  WalkTo(*plate, 200);
  EXPECT_EQ(run_.view().mechanisms, start) << "switched back, the level is as it started";
  EXPECT_EQ(run_.view().mechanismsUsed, 0);
}

TEST_F(SearchTest, ABoundOnSnapshotsDropsSomeAndStillWins) {
  if (kSlowBuild) GTEST_SKIP() << "whole levels are searched in the optimised build";
  SolveOptions options;
  options.scene = "Stage2";
  options.maxSaves = 4;
  SolveResult result = Solve(options);
  ASSERT_TRUE(result.won) << "most often " << result.MostCommonEnd();
  EXPECT_GT(result.savesDropped, 0);
  EXPECT_EQ(PlayPlan("Stage2", 1, result.plan).end, "won");
}

}  // namespace
}  // namespace tiptoe
