// The solver on shipped levels and on levels mutated from them: it wins what can be won (and the
// replay it writes wins again), finds nothing where the key is gone or the stairs are walled in,
// and its figures tell a level made trivially easy from the real one.
#include "app/solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/replay/replay_file.h"
#include "app/solver/figures.h"
#include "app/solver/level_run.h"
#include "engine/core/application.h"
#include "engine/core/temporary_folder.h"
#include "tests/solver/search_fixtures.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

SolveResult SolveWith(const std::string& scene, int64_t budget) {
  SolveOptions options;
  options.scene = scene;
  options.frameBudget = budget;
  return Solve(options);
}

// Stage1 with its guard gone and the stairs set down a short walk from the spy: a level any
// search wins at once.
Json EasyStage1() {
  Json easy = ReadScene("Stage1");
  RemovePrefab(easy, "Prefabs/Guard");
  Json* stairs = FindPrefab(easy, "Prefabs/StairGoal");
  Json* spy = FindPrefab(easy, "Prefabs/Spy");
  Json at = (*spy)["transform"]["position"];
  at[0] = at[0].get<double>() + 1.6;
  (*stairs)["transform"]["position"] = at;
  return easy;
}

// The same with the stairs boxed in by walls.
Json WalledStage1() {
  Json walled = EasyStage1();
  Json* stairs = FindPrefab(walled, "Prefabs/StairGoal");
  const double x = (*stairs)["transform"]["position"][0], z = (*stairs)["transform"]["position"][2];
  for (auto [dx, dz, sx, sz] :
       {std::tuple{0.0, 1.4, 3.0, 0.3}, {0.0, -1.4, 3.0, 0.3}, {-1.4, 0.0, 0.3, 3.0}, {1.4, 0.0, 0.3, 3.0}})
    walled["objects"].push_back(
        {{"prefab", "Prefabs/Wall"}, {"transform", {{"position", {x + dx, 0.6, z + dz}}, {"scale", {sx, 1.2, sz}}}}});
  return walled;
}

class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetResourcesPath(kResources); }
};

TEST_F(SolverTest, WinsASampleOfShippedLevelsAndTheirReplaysWinAgain) {
  if (kSlowBuild) GTEST_SKIP() << "whole levels are searched in the optimised build";
  for (const char* scene : {"Stage1", "Stage2"}) {
    SolveResult result = SolveWith(scene, 450'000);
    ASSERT_TRUE(result.won) << scene << ": best distance " << result.bestDistance << ", most often "
                            << result.MostCommonEnd();
    ASSERT_FALSE(result.plan.empty());
    EXPECT_EQ(result.plan.front().clickPath, kPlayButton);
    // The file is the plan: read back, it holds the events the search fed, and it wins again.
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(WinningReplayJson(scene, 1, result.plan), "solved", replay, &error)) << error;
    EXPECT_EQ(replay.scene, scene);
    EXPECT_EQ(replay.expect, std::vector<std::string>{"won"});
    std::vector<TimedReplayEvent> events;
    SegmentEvents writer;
    for (const ReplaySegment& s : result.plan) writer.Append(s, events);
    EXPECT_EQ(writer.Close(events), replay.frames);
    EXPECT_EQ(events, replay.events);
    PlanOutcome again = PlayPlan(scene, 1, result.plan);
    EXPECT_EQ(again.end, "won") << scene;
    EXPECT_EQ(again.frame, result.winFrame) << scene;
    // The shipped level's route winds past its guard: far longer than the easy one's (below).
    PlanFigures figures = MeasurePlan(scene, 1, result.plan, false);
    EXPECT_GT(figures.routeMetres, 12.0) << scene;
    EXPECT_GT(figures.frames, 600) << scene;
  }
}

// The budget the easy level is won well within; the unwinnable ones get the same.
constexpr int64_t kSmallBudget = 12'000;

TEST_F(SolverTest, FindsNoWinWhereTheLevelCannotBeWon) {
  if (kSlowBuild) GTEST_SKIP() << "searches run in the optimised build";
  Json keyless = ReadScene("Stage2");
  RemovePrefab(keyless, "Prefabs/Key");
  MutatedResources resources({{"Stage1", EasyStage1()}, {"Stage3", WalledStage1()}, {"Stage2", keyless}});
  ASSERT_TRUE(SolveWith("Stage1", kSmallBudget).won) << "the easy level is not won: the budget is too small";
  for (const char* scene : {"Stage3", "Stage2"}) {
    SolveResult result = SolveWith(scene, kSmallBudget);
    EXPECT_TRUE(result.error.empty()) << scene << ": " << result.error;
    EXPECT_FALSE(result.won) << scene;
    EXPECT_GE(result.framesSimulated, kSmallBudget) << scene << ": gave up before its budget";
    EXPECT_GT(result.bestDistance, 0.8) << scene << ": the spy came onto the stairs";
    EXPECT_GT(result.rounds, 1) << scene;
  }
}

TEST_F(SolverTest, FiguresShowALevelMadeTriviallyEasy) {
  if (kSlowBuild) GTEST_SKIP() << "searches run in the optimised build";
  MutatedResources resources({{"Stage1", EasyStage1()}});
  SolveResult result = SolveWith("Stage1", kSmallBudget);
  ASSERT_TRUE(result.won);
  PlanFigures figures = MeasurePlan("Stage1", 1, result.plan);
  EXPECT_LT(figures.routeMetres, 6.0);  // the walk down the stairs included
  EXPECT_LT(figures.frames, 400);
  EXPECT_EQ(figures.waits, 0);
  EXPECT_EQ(figures.switches, 0);
  EXPECT_LE(figures.segments, 3);
  EXPECT_GE(figures.tightest, 4) << "a step beside the stairs should forgive a few frames either way";
  Json parsed = Json::parse(FiguresJson("Stage1", result, &figures, 0));
  EXPECT_TRUE(parsed["won"].get<bool>());
  EXPECT_EQ(parsed["frames"].get<int64_t>(), figures.frames);
  EXPECT_EQ(parsed["slack"].size(), figures.slack.size());
  // The same options search the same way.
  MutatedResources again({{"Stage1", EasyStage1()}});
  EXPECT_EQ(SolveWith("Stage1", kSmallBudget).plan, result.plan);
}

// What the search reads off a run, under the sanitizers too: the spy walks where the stick sends
// it, and a run started again starts where the first did.
TEST_F(SolverTest, ARunFollowsItsSegmentsAndStartsAfresh) {
  std::vector<ReplaySegment> plan(2);
  plan[0].clickPath = kPlayButton, plan[0].frames = 2;
  plan[1].stick = Vector2{1, 0}, plan[1].frames = 40;
  std::vector<RunView> seen;
  PlanOutcome outcome = PlayPlan("Stage1", 1, plan, nullptr, [&](const RunView& v) {
    seen.push_back(v);
    return true;
  });
  EXPECT_TRUE(outcome.error.empty()) << outcome.error;
  ASSERT_GE(seen.size(), 42u);
  EXPECT_EQ(seen[41].frame, 42);
  EXPECT_GT(seen[41].spy.x, seen[1].spy.x + 0.5f) << "the stick held right did not move the spy right";
  EXPECT_FALSE(seen[41].doomed());
  std::vector<RunView> again;
  PlayPlan("Stage1", 1, plan, nullptr, [&](const RunView& v) {
    again.push_back(v);
    return true;
  });
  ASSERT_EQ(again.size(), seen.size());
  EXPECT_EQ(again[41].spy, seen[41].spy);
}

TEST(SegmentEventsTest, FileAndGrowingListGiveTheSameEvents) {
  std::vector<ReplaySegment> plan(4);
  plan[0].clickPath = kPlayButton, plan[0].frames = 2;
  plan[1].stick = Vector2{0.7f, -0.7f}, plan[1].frames = 30;
  plan[2].stick = Vector2{0.7f, -0.7f}, plan[2].frames = 5;  // the same stick: no new events
  plan[3].frames = 12;
  Replay header;
  header.scene = "Stage1", header.seed = 3, header.expect = {"won"};
  const std::string text = SegmentsToJson(header, plan);
  EXPECT_NE(text.find("{\"stick\": [0.7, -0.7], \"frames\": 30}"), std::string::npos) << text;
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, "plan", read, &error)) << error;
  std::vector<TimedReplayEvent> events;
  SegmentEvents writer;
  for (const ReplaySegment& s : plan) writer.Append(s, events);
  EXPECT_EQ(writer.Close(events), read.frames);
  EXPECT_EQ(events, read.events);
  EXPECT_EQ(read.frames, 49);
  std::vector<ReplaySegment> merged = plan;
  MergeAlike(merged);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[1].frames, 35);
}

}  // namespace
}  // namespace tiptoe
