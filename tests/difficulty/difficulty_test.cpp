/*
 * Checks the path from level files to a difficulty report: facts are read from a scene, joined
 * with measured figures and the build list, turned into a score, and shown as a Markdown table and
 * a bar chart. The scene, score and plot tests work on values in memory, while the DifficultyFiles
 * tests build a small resource tree in the temporary folder. The expected scores are written as
 * sums so that each term can be traced to one property of the level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/difficulty/difficulty_plot.h"
#include "tools/difficulty/difficulty_table.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(DifficultyScene, CountsGuardsAnywhereAndNamesEachMechanismOnceButNotTheBuilding) {
  const std::string scene = R"({"objects": [
    {"prefab": "Prefabs/LevelShell"},
    {"name": "Level", "children": [{"prefab": "Prefabs/Floor"}, {"prefab": "Prefabs/Wall"}, {"prefab": "Prefabs/Wall"}]},
    {"prefab": "Prefabs/Guard"}, {"name": "Yard", "children": [{"prefab": "Prefabs/SleepingGuard"}]},
    {"prefab": "Prefabs/Boss"}, {"prefab": "Prefabs/Key"}, {"prefab": "Prefabs/KeyDoor"}, {"prefab": "Prefabs/Key"},
    {"name": "Door", "components": [{"type": "BoxCollider"}, {"type": "TimeTrigger"}]},
    {"prefab": "Prefabs/StairGoal"}, {"prefab": "Prefabs/Spy"}, {"prefab": "Prefabs/KillZone"}, {"prefab": "Prefabs/GiftBox"}]})";
  // The three guards are the plain one, the sleeping one nested under Yard, and the boss. Key
  // appears twice but is listed once, and TimeTrigger is found through a component rather than a
  // prefab name.
  std::string error;
  auto facts = ReadSceneFacts(scene, &error);
  ASSERT_TRUE(facts) << error;
  EXPECT_EQ(facts->guards, 3);
  EXPECT_EQ(facts->mechanisms, (std::vector<std::string>{"Key", "KeyDoor", "TimeTrigger"}));
  // Valid JSON that is not a scene object is refused too.
  EXPECT_FALSE(ReadSceneFacts("[1, 2]", &error));
}

// The rows fit 4 points a guard, 3 a switch, 3 a card, 2 a wait and 2 a kind of mechanism on top
// of the seconds. Slack below 16 adds half of what is missing: slack 4 gives (16 - 4) / 2 = 6, so
// 20 becomes 26.
TEST(DifficultyScore, AddsWhatTheLevelAsksAndTheExactnessOfItsTightestMove) {
  struct Case {
    double seconds;
    int guards, switches, cards, waits, kinds, tightest;
    double score;
  } cases[] = {
      {20, 0, 0, 0, 0, 0, 16, 20},  // a walk with room to spare
      {20, 2, 1, 1, 1, 2, 16, 20 + 8 + 6 + 2 + 4},
      {20, 0, 0, 0, 0, 0, 0, 28},   // a frame-exact move
      {20, 0, 0, 0, 0, 0, 40, 20},  // slack past the probe counts nothing, never less
      {20, 0, 0, 0, 0, 0, 4, 26},
  };
  for (const Case& c : cases) {
    LevelDifficulty l;
    l.seconds = c.seconds, l.guards = c.guards, l.switches = c.switches, l.cards = c.cards, l.waits = c.waits;
    // The same name is repeated because only the length of the list matters to the score here.
    l.mechanisms.assign(static_cast<size_t>(c.kinds), "M");
    l.tightestSlack = c.tightest;
    EXPECT_DOUBLE_EQ(DifficultyScore(l), c.score) << "tightest " << c.tightest << ", guards " << c.guards;
  }
}

class DifficultyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("difficulty-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run would mix its files with these.
    fs::remove_all(root_);
    // Loading takes no level number: Walk is level 1 and Finale level 2, and the boss flags in
    // Levels.json are matched by those numbers.
    Write(root_ / "Scenes/BuildList.json", R"(["Loading", "Walk", "Finale"])");
    Write(root_ / "Scenes/Walk.json", R"({"objects": [{"prefab": "Prefabs/Guard"}, {"prefab": "Prefabs/Fan"}]})");
    Write(root_ / "Scenes/Finale.json", R"({"objects": [{"prefab": "Prefabs/Boss"}]})");
    Write(root_ / "Data/Levels.json",
          R"({"rewards": [{"level": 1, "bossLevel": false}, {"level": 2, "bossLevel": true}]})");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DifficultyFiles, JoinsTheFiguresToTheBuildListAndListsALevelWithoutThemAsNotMeasured) {
  // Finale has no line here on purpose, and the blank line at the end must not count as a bad one.
  Write(
      root_ / "figures.jsonl",
      R"({"scene":"Walk","won":true,"seconds":18.5,"route_metres":20.1,"switches":1,"cards":0,"waits":2,"tightest_slack":16})"
      "\n\n");
  std::string error;
  auto levels = ReadDifficulty((root_ / "figures.jsonl").string(), root_.string(), &error);
  ASSERT_TRUE(levels) << error;
  ASSERT_EQ(levels->size(), 2u);
  const LevelDifficulty& walk = (*levels)[0];
  EXPECT_EQ(walk.level, 1);
  EXPECT_TRUE(walk.solved);
  EXPECT_FALSE(walk.boss);
  EXPECT_DOUBLE_EQ(walk.score, 18.5 + 4 + 3 + 4 + 2);
  const LevelDifficulty& finale = (*levels)[1];
  EXPECT_TRUE(finale.boss);
  EXPECT_FALSE(finale.solved);
  // The guard count comes from the scene file, so it is known even for a level that was not
  // measured.
  EXPECT_EQ(finale.guards, 1);
  const std::string md = DifficultyMarkdown(*levels, "difficulty.png");
  EXPECT_NE(md.find("| 2 | Finale | boss | not measured |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 1 | Walk |  | 18.5 | 20.1 | 1 | 1 | 0 | 2 | 16 | Fan | 31.5 |"), std::string::npos) << md;
}

TEST_F(DifficultyFiles, ABadLineOrAMissingSceneIsNamed) {
  Write(root_ / "figures.jsonl", "{\"scene\":\"Walk\",\"won\":true}\nnot json\n");
  std::string error;
  EXPECT_FALSE(ReadDifficulty((root_ / "figures.jsonl").string(), root_.string(), &error));
  EXPECT_NE(error.find("figures.jsonl: line 2"), std::string::npos) << error;
  // With the bad line gone, the missing scene is the only thing left to fail.
  Write(root_ / "figures.jsonl", "");
  fs::remove(root_ / "Scenes/Finale.json");
  EXPECT_FALSE(ReadDifficulty((root_ / "figures.jsonl").string(), root_.string(), &error));
  EXPECT_NE(error.find("Finale.json: cannot be opened"), std::string::npos) << error;
}

TEST(DifficultyPlot, BarsRiseToTheirScoreInTheirBlocksColourAndBossLevelsAreRed) {
  std::vector<LevelDifficulty> levels(12);
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i].level = static_cast<int>(i) + 1;
    levels[i].solved = true;
    levels[i].seconds = 5;
    levels[i].score = 10 + static_cast<double>(i);
  }
  levels[9].boss = true;
  // Level 5 keeps its score of 14, so a missing bar can only come from the level being unsolved.
  levels[4].solved = false;
  const int w = 1200, h = 600;
  Picture p = PlotDifficulty(levels, w, h);
  ASSERT_EQ(p.rgb.size(), static_cast<size_t>(w * h * 3));
  // This must agree with the scale the plot picks for itself, or PlotRow would point at the wrong
  // rows.
  const double top = 30;  // the highest score, 21, rounded up to ten
  auto colourAt = [&](size_t i, double value) {
    return p.At(BarCentre(static_cast<int>(i), 12, w), PlotRow(value, top, h));
  };
  // Indexes 0 and 10 are levels 1 and 11, which lie in different blocks and so differ in colour.
  const uint32_t firstBlock = colourAt(0, 8), secondBlock = colourAt(10, 8);
  EXPECT_NE(firstBlock, 0xFFFFFFu);
  EXPECT_NE(secondBlock, firstBlock);
  EXPECT_EQ(colourAt(9, 8), 0xD9534Fu);  // the boss level
  EXPECT_EQ(colourAt(3, 8), firstBlock);
  // A bar ends at its score: level 4 (score 13) is coloured at 12 and not at 14.
  EXPECT_EQ(colourAt(3, 12), firstBlock);
  EXPECT_NE(colourAt(3, 14.5), firstBlock);
  // A level without figures has no bar.
  EXPECT_NE(colourAt(4, 8), firstBlock);
  const fs::path png = fs::temp_directory_path() / "difficulty-plot-test.png";
  std::string error;
  ASSERT_TRUE(WritePng(p, png.string(), &error)) << error;
  EXPECT_GT(fs::file_size(png), 1000u);
  fs::remove(png);
}

}  // namespace
}  // namespace tiptoe
