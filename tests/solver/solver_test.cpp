// The solver on shipped levels and on levels mutated from them: it wins what can be won (and the
// replay it writes wins again), finds nothing where the key is gone or the stairs are walled in,
// and its figures tell a level made trivially easy from the real one.
#include "app/solver/solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/replay/replay_file.h"
#include "app/solver/figures.h"
#include "engine/core/application.h"
#include "engine/core/temporary_folder.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kResources = TIPTOE_RESOURCES_DIR;

Json ReadScene(const std::string& name) {
  std::ifstream in(kResources / "Scenes" / (name + ".json"));
  return Json::parse(in);
}

// A copy of the shipped resources (the game refuses links that lead out of its folder) with some
// scenes replaced.
class MutatedResources {
 public:
  explicit MutatedResources(const std::map<std::string, Json>& scenes) {
    std::string error;
    folder_.emplace(std::move(*TemporaryFolder::Make("tiptoe-solver-test", &error)));
    fs::copy(kResources, folder_->path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [name, scene] : scenes)
      std::ofstream(folder_->path() / "Scenes" / (name + ".json")) << scene.dump(2);
    Application::SetResourcesPath(folder_->path());
  }
  ~MutatedResources() { Application::SetResourcesPath(kResources); }

 private:
  std::optional<TemporaryFolder> folder_;
};

Json* FindPrefab(Json& scene, const std::string& prefab) {
  for (Json& o : scene["objects"])
    if (o.value("prefab", "") == prefab) return &o;
  return nullptr;
}

SolveResult SolveWith(const std::string& scene, int64_t budget) {
  SolveOptions options;
  options.scene = scene;
  options.frameBudget = budget;
  return Solve(options);
}

// The effort the sample solve needs, with some to spare; a level made unwinnable gets the same.
constexpr int64_t kSampleBudget = 60'000;

class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetResourcesPath(kResources); }
};

TEST_F(SolverTest, WinsAShippedLevelAndItsReplayWinsAgain) {
  SolveResult result = SolveWith("Stage1", kSampleBudget);
  ASSERT_TRUE(result.won) << "best distance " << result.bestDistance << ", most often " << result.MostCommonEnd();
  ASSERT_FALSE(result.plan.empty());
  EXPECT_EQ(result.plan.front().clickPath, kPlayButton);
  // The file is the plan: read back, it holds the same events the search fed, and it wins.
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay(WinningReplayJson("Stage1", 1, result.plan), "solved", replay, &error)) << error;
  EXPECT_EQ(replay.scene, "Stage1");
  EXPECT_EQ(replay.expect, std::vector<std::string>{"won"});
  std::vector<TimedReplayEvent> events;
  SegmentEvents writer;
  for (const ReplaySegment& s : result.plan) writer.Append(s, events);
  EXPECT_EQ(writer.Close(events), replay.frames);
  EXPECT_EQ(events, replay.events);
  PlanOutcome again = PlayPlan("Stage1", 1, result.plan);
  EXPECT_EQ(again.end, "won");
  EXPECT_EQ(again.frame, result.winFrame);
  // The same options search the same way.
  SolveResult twice = SolveWith("Stage1", kSampleBudget);
  EXPECT_EQ(twice.plan, result.plan);
}

TEST_F(SolverTest, FindsNoWinWhereTheLevelCannotBeWon) {
  // Stage1's stairs boxed in by walls, and Stage2 without its key (the stairs are behind its door).
  Json walled = ReadScene("Stage1");
  Json* stairs = FindPrefab(walled, "Prefabs/StairGoal");
  ASSERT_TRUE(stairs);
  const double x = (*stairs)["transform"]["position"][0], z = (*stairs)["transform"]["position"][2];
  for (auto [dx, dz, sx, sz] :
       {std::tuple{0.0, 1.2, 2.8, 0.3}, {0.0, -1.2, 2.8, 0.3}, {-1.2, 0.0, 0.3, 2.8}, {1.2, 0.0, 0.3, 2.8}})
    walled["objects"].push_back(
        {{"prefab", "Prefabs/Wall"}, {"transform", {{"position", {x + dx, 0.6, z + dz}}, {"scale", {sx, 1.2, sz}}}}});
  Json keyless = ReadScene("Stage2");
  auto& objects = keyless["objects"];
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const Json& o) { return o.value("prefab", "") == "Prefabs/Key"; }),
                objects.end());
  MutatedResources resources({{"Stage1", walled}, {"Stage2", keyless}});
  for (const char* scene : {"Stage1", "Stage2"}) {
    SolveResult result = SolveWith(scene, kSampleBudget);
    EXPECT_TRUE(result.error.empty()) << scene << ": " << result.error;
    EXPECT_FALSE(result.won) << scene;
    EXPECT_GE(result.framesSimulated, kSampleBudget) << scene << ": gave up before its budget";
    EXPECT_GT(result.bestDistance, 0.8) << scene << ": the spy came onto the stairs";
  }
}

TEST_F(SolverTest, FiguresShowALevelMadeTriviallyEasy) {
  // Stage1 with the stairs set down beside the spy: a short straight walk with room to spare.
  Json easy = ReadScene("Stage1");
  Json* stairs = FindPrefab(easy, "Prefabs/StairGoal");
  Json* spy = FindPrefab(easy, "Prefabs/Spy");
  ASSERT_TRUE(stairs && spy);
  Json at = (*spy)["transform"]["position"];
  at[0] = at[0].get<double>() + 1.6;
  (*stairs)["transform"]["position"] = at;
  MutatedResources resources({{"Stage1", easy}});
  SolveResult result = SolveWith("Stage1", kSampleBudget);
  ASSERT_TRUE(result.won);
  PlanFigures figures = MeasurePlan("Stage1", 1, result.plan);
  EXPECT_LT(figures.routeMetres, 6.0);  // the walk down the stairs included
  EXPECT_LT(figures.frames, 400);
  EXPECT_EQ(figures.waits, 0);
  EXPECT_LE(figures.segments, 3);
  EXPECT_GE(figures.tightest, 8) << "a step beside the stairs should forgive a few frames either way";
  std::string line = FiguresJson("Stage1", result, &figures, 0);
  Json parsed = Json::parse(line);
  EXPECT_TRUE(parsed["won"].get<bool>());
  EXPECT_EQ(parsed["frames"].get<int64_t>(), figures.frames);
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
