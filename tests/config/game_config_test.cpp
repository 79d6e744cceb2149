// The table registry and the tuning asset, loaded from resource folders built by each test.
#include "game/config/game_config.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/env_config.h"
#include "game/config/excel/excel_tool.h"
#include "game/config/excel_config.h"
#include "tests/config/sample_workbook.h"
#include "tests/config/test_support.h"
#include "tools/import/import_driver.h"

namespace tiptoe {
namespace {

// Loads table registries, tables and the tuning asset from JSON files and checks both the values
// and how faults are reported. The fixture points the process-wide resource path at a temporary
// folder for the length of one test. A test first fills that folder, from an imported sample
// workbook or with hand-written text, then loads a fresh GameConfig and looks at its tables, its
// problem list and the log lines the load caused. Two tests at the end do without the fixture: one
// reads the project's own built assets, the other checks type names alone.
class ResourcesTest : public ::testing::Test {
 protected:
  // The old path has to be saved before it is replaced, or TearDown would have nothing to put
  // back.
  void SetUp() override {
    previous_ = Application::resourcesPath();
    Application::SetResourcesPath(dir_.path());
  }
  // GoogleTest runs this even after a fatal assertion in the test body, so a failed test does not
  // leave later tests in the process with a path into its temporary folder.
  void TearDown() override { Application::SetResourcesPath(previous_); }

  // The name is relative to the resource folder and has no extension: "Data/Levels" is written to
  // Data/Levels.json. Tests also use it to replace an asset that the sample import has already
  // written.
  void Put(const std::string& resource, const std::string& text) {
    test::WriteFile(dir_.path() / (resource + ".json"), text);
  }

  // The assets of a whole sample workbook, as the import writes them.
  void PutSampleAssets() {
    // The workbook gets a folder of its own, so the resource folder receives just the imported
    // assets.
    test::TempDir books;
    const auto file = test::WriteXlsx(books, "config.xlsx", test::SampleWorkbook());
    std::string error;
    // A fatal assertion returns from this helper alone; the calling test is marked failed but runs
    // on with whatever assets exist.
    ASSERT_TRUE(ImportWorkbook(file, dir_.path() / "Data", &error)) << error;
  }

  // Runs both load steps under one log capture, registry first and then the tables it lists. The
  // returned lines therefore cover faults of either step, and an empty result means a load without
  // complaints.
  std::vector<Log::Line> Load(GameConfig& config) {
    Log::StartCapture();
    config.LoadConfigData();
    config.LoadConfigs();
    return Log::StopCapture();
  }

  test::TempDir dir_;
  std::filesystem::path previous_;
};

using GameConfigTest = ResourcesTest;

TEST_F(GameConfigTest, LoadsEveryTableOfTheRegistry) {
  PutSampleAssets();
  GameConfig config;
  EXPECT_TRUE(Load(config).empty());
  ASSERT_TRUE(config.configDatas());
  EXPECT_NE(config.GetConfig<LevelsConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<SkillsConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<LuckConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<SkinsConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<CommonConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<ChestConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<ItemsConfig>(), nullptr);
  const ConfigData common = config.GetConfigData<CommonConfig>();
  EXPECT_EQ(common.configType, GameConfigType::COMMONCONFIG);
  EXPECT_EQ(common.fileName, "Common");
  // Both skin sheets ended in the one asset the game loads.
  const SkinsConfig& skins = *config.GetConfig<SkinsConfig>();
  // Pools and prices come from separate sheets. If the second sheet replaced the first in the
  // asset instead of joining it, one of these two lists would be empty.
  EXPECT_FALSE(skins.skins.empty());
  EXPECT_FALSE(skins.skinCosts.empty());
}

TEST_F(GameConfigTest, TheFirstOfTwoEntriesOfOneTypeIsLoaded) {
  PutSampleAssets();
  // Overwrites the registry from the sample import. Levels.json and the other sample assets stay
  // in the folder, but without an entry they must not be loaded.
  Put("Data/Configs", R"({"configs": [
      {"pageName": "A", "configType": "SKINSCONFIG", "fileName": "SkinsA"},
      {"pageName": "B", "configType": "SKINSCONFIG", "fileName": "SkinsB"},
      {"pageName": "C", "configType": "COMMONCONFIG", "fileName": "Common"}]})");
  // The ids 71 and 72 differ so that the loaded table shows which of the two files it came from.
  Put("Data/SkinsA", R"({"skinCosts": [], "skins": [{"type": 2, "id": 71}]})");
  Put("Data/SkinsB", R"({"skinCosts": [], "skins": [{"type": 2, "id": 72}]})");
  GameConfig config;
  const auto lines = Load(config);
  ASSERT_NE(config.GetConfig<SkinsConfig>(), nullptr);
  EXPECT_EQ(config.GetConfig<SkinsConfig>()->skins.at(0).id, 71);
  EXPECT_EQ(config.GetConfigData<SkinsConfig>().fileName, "SkinsA");
  EXPECT_NE(config.GetConfig<CommonConfig>(), nullptr);
  // The five tables without an entry are none, one line each.
  EXPECT_EQ(config.GetConfig<LevelsConfig>(), nullptr);
  EXPECT_EQ(config.GetConfigData<LevelsConfig>(), ConfigData{});
  // Seven table types less the two with an entry leaves five lines; the second skins entry is
  // passed over without a line of its own.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "config registry Data/Configs.json has no entry for LevelsConfig");
}

TEST_F(GameConfigTest, AMissingTableLeavesTheOthersLoaded) {
  PutSampleAssets();
  std::string registry = test::ReadFile(dir_.path() / "Data/Configs.json");
  const std::string from = "\"fileName\": \"Levels\"";
  // Relies on the exact spacing of the imported JSON. If the text were not found, replace would
  // throw for a position past the end, so a changed format fails here instead of testing an
  // unbroken registry.
  registry.replace(registry.find(from), from.size(), "\"fileName\": \"Nowhere\"");
  Put("Data/Configs", registry);
  GameConfig config;
  const auto lines = Load(config);
  EXPECT_EQ(config.GetConfig<LevelsConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<ItemsConfig>(), nullptr);
  EXPECT_NE(config.GetConfig<ChestConfig>(), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  // rfind with position 0 can match at the start only, so this is a prefix check that leaves the
  // rest of the message open.
  EXPECT_EQ(lines[0].text.rfind("config asset Data/Nowhere.json: no resource \"Data/Nowhere\"", 0), 0u)
      << lines[0].text;
}

TEST_F(GameConfigTest, WhatKeepsATableFromLoadingIsListedByItsFile) {
  PutSampleAssets();
  {
    // Loads the untouched assets first, which shows that the two problems found later come from
    // the two changes below.
    GameConfig config;
    Load(config);
    EXPECT_TRUE(config.problems().empty());
  }
  // The text is cut off after 13 characters, so the parser reports the fault at column 14, where
  // the input ends.
  Put("Data/Levels", "{\"rewards\": [");
  std::filesystem::remove(dir_.path() / "Data/Items.json");
  GameConfig config;
  const auto lines = Load(config);
  ASSERT_EQ(config.problems().size(), 2u);
  EXPECT_EQ(config.problems()[0].rfind("config asset Data/Levels.json: line 1, column 14: ", 0), 0u)
      << config.problems()[0];
  EXPECT_EQ(config.problems()[1].rfind("config asset Data/Items.json: no resource", 0), 0u) << config.problems()[1];
  ASSERT_EQ(lines.size(), 2u);
  // A problem is kept in the list with the same text that went to the log.
  EXPECT_EQ(lines[1].text, config.problems()[1]);
}

TEST_F(GameConfigTest, ABrokenRegistryIsAProblem) {
  GameConfig config;
  Load(config);
  // Nothing was put in the folder, so the registry is missing. That counts as one problem; the
  // tables that could not be looked up add none.
  ASSERT_EQ(config.problems().size(), 1u);
  EXPECT_EQ(config.problems()[0].rfind("config asset Data/Configs.json: no resource", 0), 0u) << config.problems()[0];
}

TEST_F(GameConfigTest, AMissingRegistryIsOneErrorLine) {
  GameConfig config;
  const auto lines = Load(config);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Data/Configs"), std::string::npos) << lines[0].text;
  // Without a registry the config stays usable: there is no entry list, and table lookups give
  // null.
  EXPECT_FALSE(config.configDatas());
  EXPECT_EQ(config.GetConfig<LevelsConfig>(), nullptr);
  EXPECT_EQ(config.GetConfig<ItemsConfig>(), nullptr);
}

TEST_F(GameConfigTest, BadAssetsAreRefusedNamingTheField) {
  PutSampleAssets();
  struct Case {
    const char* resource;
    const char* text;
    const char* expected;
  };
  // Text that fails in the parser is reported by line and column; text that parses but has the
  // wrong shape is reported by field path. The numbers probe different limits: 4294967296 is whole
  // but too large for 32 bits, so it is out of range, while 1e400 exceeds a double and is refused
  // by the parser itself.
  const std::vector<Case> cases = {
      {"Data/Levels", "{\"rewards\": [{\"level\": 1}]}",
       "config asset Data/Levels.json: rewards[0].levelReward: missing"},
      {"Data/Levels",
       "{\"rewards\": [{\"level\": 1e20, \"levelReward\": 1, \"ADReward\": 1, \"unLockItem\": 0, \"bossLevel\": "
       "false}]}",
       "rewards[0].level: not a whole number"},
      {"Data/Levels",
       "{\"rewards\": [{\"level\": 4294967296, \"levelReward\": 1, \"ADReward\": 1, \"unLockItem\": 0, \"bossLevel\": "
       "false}]}",
       "rewards[0].level: out of range"},
      {"Data/Levels", "[1, 2]", "the asset: not an object"},
      {"Data/Levels", "{\"rewards\": ", "config asset Data/Levels.json: line 1, column 13: syntax error"},
      {"Data/Levels", "{\"rewards\": [], \"rewards\": []}", "line 1, column 17: the key \"rewards\" is given twice"},
      {"Data/Common", "{\"offlineGold\": 1e400}", "line 1, column 17: number overflow"},
      {"Data/Skills", "{\"skills\": [{\"type\": 1, \"skillDatas\": [{\"level\": 1, \"cost\": 1, \"bonus\": \"x\"}]}]}",
       "skills[0].skillDatas[0].bonus: not a number"},
      {"Data/Luck", "{\"luckSteps\": [10, \"x\"]}", "luckSteps[1]: not a whole number"},
      {"Data/Chest", "{\"chestDatas\": [{\"id\": 1, \"rewardType\": 0, \"count\": 1, \"weight\": -2}]}",
       "chestDatas[0].weight: negative"},
      {"Data/Configs",
       "{\"configs\": [{\"pageName\": \"L\", \"configType\": \"LevelsConfig\", \"fileName\": \"Levels\"}]}",
       "configs[0].configType: \"LevelsConfig\" is not a table type"},
  };
  for (const auto& c : cases) {
    // The good asset is kept and put back at the end of the round, so one case's fault cannot show
    // up in the next.
    const std::string kept = test::ReadFile(dir_.path() / (std::string(c.resource) + ".json"));
    Put(c.resource, c.text);
    GameConfig config;
    const auto lines = Load(config);
    bool found = false;
    // The expected text may be in any line, since one bad asset can lead to several.
    for (const auto& line : lines) found = found || line.text.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.resource << " " << c.text << ": " << (lines.empty() ? "no error" : lines[0].text);
    Put(c.resource, kept);
  }
}

TEST_F(ResourcesTest, EnvConfigDefaultsAndLoading) {
  const EnvConfig fresh;
  EXPECT_EQ(fresh.WindEffectFactor, 1.0f);
  EXPECT_EQ(fresh.DropTrapTimeFactor, 1.0f);
  EXPECT_EQ(fresh.PoliceCatchLoseDelay, 0.0f);
  EXPECT_EQ(fresh.PlayerReachStairWinDelay, 0.0f);
  EXPECT_FALSE(fresh.WallPhysicMaterial);

  // Leaves out a number, a field inside the given material and a whole material, to show that
  // defaults apply at each of these depths.
  Put(EnvConfig::kDefaultAsset,
      R"({"DropTrapTimeFactor": 2, "PoliceCatchLoseDelay": 0.5,
          "WallPhysicMaterial": {"name": "Wall", "dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"}})");
  std::string error;
  auto loaded = EnvConfig::Load(EnvConfig::kDefaultAsset, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->WindEffectFactor, 1.0f);  // left out: the default
  EXPECT_EQ(loaded->DropTrapTimeFactor, 2.0f);
  EXPECT_EQ(loaded->PoliceCatchLoseDelay, 0.5f);
  ASSERT_TRUE(loaded->WallPhysicMaterial);
  EXPECT_EQ(loaded->WallPhysicMaterial->frictionCombine, PhysicMaterialCombine::Minimum);
  EXPECT_EQ(loaded->WallPhysicMaterial->bounceCombine, PhysicMaterialCombine::Average);
  EXPECT_EQ(loaded->WallPhysicMaterial->dynamicFriction, 0.0f);
  EXPECT_FALSE(loaded->PlayerPhysicMaterial);
  // What it writes, it reads back the same.
  const EnvConfig again = EnvConfig::FromJson(loaded->ToJson());
  EXPECT_EQ(again.ToJson(), loaded->ToJson());
  EXPECT_EQ(again.WallPhysicMaterial, loaded->WallPhysicMaterial);

  const std::vector<std::pair<std::string, std::string>> bad = {
      {R"({"WindEffectFactor": -1})", "WindEffectFactor: must not be negative"},
      {R"({"PoliceCatchLoseDelay": "soon"})", "PoliceCatchLoseDelay: not a number"},
      {R"({"WallPhysicMaterial": {"bounciness": 2}})", "WallPhysicMaterial.bounciness: must be within 0 and 1"},
      {R"({"WallPhysicMaterial": {"bounceCombine": "Sum"}})", "\"Sum\" is not Average"},
      {R"({"WallPhysicMaterial": 3})", "WallPhysicMaterial: not an object"},
      {R"(7)", "not an object"},
  };
  for (const auto& [text, expected] : bad) {
    Put(EnvConfig::kDefaultAsset, text);
    EXPECT_FALSE(EnvConfig::Load(EnvConfig::kDefaultAsset, &error)) << text;
    // The error string is reused between rounds, so looking for this case's own text also catches
    // a failure that left the previous message in place.
    EXPECT_NE(error.find(expected), std::string::npos) << text << ": " << error;
    EXPECT_EQ(error.rfind("tuning asset Tuning/EnvConfig: ", 0), 0u) << error;
  }
  EXPECT_FALSE(EnvConfig::Load("Tuning/Missing", &error));
  EXPECT_NE(error.find("Tuning/Missing"), std::string::npos) << error;
}

// The assets the build step wrote into the project's resources from Excels/config.xlsx.
TEST(GameConfig, TheBuiltAssetsLoadAndMatchTheWorkbook) {
  // No fixture here, so the resource path is the one the test program started with.
  GameConfig config;
  Log::StartCapture();
  config.LoadConfigData();
  config.LoadConfigs();
  const auto lines = Log::StopCapture();
  // The streamed message is evaluated only when the check fails, which means there is a line for
  // front() to return.
  EXPECT_TRUE(lines.empty()) << lines.front().text;
  ASSERT_NE(config.GetConfig<LevelsConfig>(), nullptr);
  // A lower bound, so that adding levels to the workbook does not break the test.
  EXPECT_GE(config.GetConfig<LevelsConfig>()->rewards.size(), 60u);
  EXPECT_EQ(config.GetConfig<LuckConfig>()->luckSteps.back(), 100);
  test::TempDir dir;
  std::string error;
  auto assets = BuildAssets(
      *ExcelTool::ReadExcel(std::filesystem::path(TIPTOE_SOURCE_DIR) / "Excels/config.xlsx", &error), &error);
  ASSERT_TRUE(assets) << error;
  // Rebuilds the assets in memory and compares whole texts, so built files that lag behind the
  // workbook fail here.
  for (const auto& [name, text] : *assets)
    EXPECT_EQ(test::ReadFile(Application::resourcesPath() / "Data" / (name + ".json")), text) << name;
}

TEST(GameConfigType, NamesAreTheUpperCasedClassNames) {
  EXPECT_EQ(GameConfigTypeName(GameConfigType::COMMONCONFIG), UpperCaseClassName(CommonConfig::kClassName));
  EXPECT_EQ(GameConfigTypeName(GameConfigType::ITEMSCONFIG), UpperCaseClassName(ItemsConfig::kClassName));
  EXPECT_EQ(GameConfigTypeFromName("SKINSCONFIG"), GameConfigType::SKINSCONFIG);
  // The lookup is case-sensitive: the class name itself is not a type name.
  EXPECT_FALSE(GameConfigTypeFromName("SkinsConfig"));
  EXPECT_EQ(GameConfigTypeName(static_cast<GameConfigType>(7)), "");
}

}  // namespace
}  // namespace tiptoe
