// The import of a whole workbook: the shipped balance, and the faults that stop an import
// without writing anything.
#include "tools/import/import_driver.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/config/configs.h"
#include "game/config/excel/excel_tool.h"
#include "game/config/table_types.h"
#include "tests/config/test_support.h"
#include "tools/workbook/shipped_workbook.h"

namespace tiptoe {
namespace {

using test::N;
using test::T;

// Sends sheets built in memory through the import and checks the JSON that comes out. There are
// two routes: Assets returns a map from asset name to text, for checks on the content, and
// ImportWorkbook goes from a workbook file to a folder, for checks on what is written. Table turns
// an asset back into its typed table. The fault cases each damage their own copy of the shipped
// sheets and expect all or nothing: one error, and an output folder left as it was.
std::map<std::string, std::string> Assets(const std::vector<WorkbookSheet>& sheets) {
  std::string error;
  auto assets = BuildAssets(test::WriteAndRead(sheets), &error);
  // ASSERT macros need a function that returns void, so the failure is recorded here and an empty
  // map is returned. A caller that then looks up an asset with at() gets an exception.
  if (!assets) ADD_FAILURE() << error;
  return assets.value_or(std::map<std::string, std::string>{});
}

// Parses an asset as the table class the caller names. A name that was not imported throws from
// at(), so a test cannot go on with an empty table by mistake.
template <class T>
T Table(const std::map<std::string, std::string>& assets, const std::string& name) {
  return T::FromJson(ParseJson(assets.at(name)));
}

// Returns a reference into the caller's list, so a case can edit the sheet in place. An unknown
// name throws, because a misspelled sheet would otherwise leave a fault case without its fault.
WorkbookSheet& SheetNamed(std::vector<WorkbookSheet>& sheets, const std::string& name) {
  for (auto& sheet : sheets) {
    if (sheet.name == name) return sheet;
  }
  throw std::runtime_error("no sheet " + name);
}

TEST(ImportDriver, TheShippedWorkbookHoldsASensibleBalance) {
  const auto assets = Assets(ShippedWorkbook());
  // Seven tables and the registry itself; the two skin sheets share one asset.
  EXPECT_EQ(assets.size(), 8u);

  const auto levels = Table<LevelsConfig>(assets, "Levels");
  ASSERT_GE(levels.rewards.size(), 60u);
  std::vector<int> unlockLevels;
  // Boss floors are compared with this value but do not raise it. After a plain floor paying 100
  // and a boss floor paying 300, the next plain floor only has to pay more than 100.
  int lastPlainReward = 0;
  for (size_t i = 0; i < levels.rewards.size(); ++i) {
    const LevelData& row = levels.rewards[i];
    EXPECT_EQ(row.level, static_cast<int>(i + 1));
    if (row.bossLevel) {
      EXPECT_GT(row.levelReward, lastPlainReward) << "a boss floor pays more than the floor before";
    } else {
      EXPECT_GT(row.levelReward, lastPlainReward) << "rewards grow with the level";
      lastPlainReward = row.levelReward;
    }
    // An item number of 0 means that the level unlocks nothing.
    if (row.unLockItem != 0) unlockLevels.push_back(row.level);
  }
  EXPECT_GT(levels.rewards.back().levelReward, 5 * levels.rewards.front().levelReward);
  ASSERT_EQ(unlockLevels.size(), 3u);
  // The levels were collected in rising order, so the last one is the latest: all three items must
  // be open by level 15.
  EXPECT_LE(unlockLevels.back(), 15);
  EXPECT_TRUE(levels.GetLevelData(10).bossLevel);

  const auto skills = Table<SkillsConfig>(assets, "Skills");
  ASSERT_EQ(skills.skills.size(), 3u);
  for (const auto& skill : skills.skills) {
    EXPECT_GE(skill.skillDatas.size(), 5u);
    // Each level is compared with the one before, hence the start at 1. Cost and bonus must both
    // rise strictly; a repeated value fails.
    for (size_t i = 1; i < skill.skillDatas.size(); ++i) {
      EXPECT_GT(skill.skillDatas[i].cost, skill.skillDatas[i - 1].cost);
      EXPECT_GT(skill.skillDatas[i].bonus, skill.skillDatas[i - 1].bonus);
    }
  }
  const auto items = Table<ItemsConfig>(assets, "Items");
  for (ItemType type : {ItemType::GUN, ItemType::STEALTH_POTION, ItemType::SMALLER_POTION}) {
    EXPECT_FALSE(items.GetItemData(type).name.empty());
    EXPECT_FALSE(items.GetItemData(type).des.empty());
  }
  EXPECT_EQ(Table<LuckConfig>(assets, "Luck").luckSteps.back(), 100);
  const auto common = Table<CommonConfig>(assets, "Common");
  EXPECT_GT(common.ADSRewardGold, 0);
  EXPECT_GT(common.ADSLevelMultipleReward, 1);
  EXPECT_GT(common.OfflineMaxTime, 0);

  const auto skins = Table<SkinsConfig>(assets, "Skins");
  for (int pool = 0; pool < Skin::count; ++pool) EXPECT_GE(skins.GetSkinDatas(static_cast<SkinType>(pool)).size(), 5u);
  EXPECT_GT(skins.GetSkinCost(SkinType::DISCOUNT_SKIN1).price,
            skins.GetSkinCost(SkinType::DISCOUNT_SKIN1).discountPrice);
  EXPECT_GT(skins.GetSkinCost(SkinType::DISCOUNT_SKIN2).price, 0);

  const auto chest = Table<ChestConfig>(assets, "Chest");
  std::map<ChestRewardType, int> kinds;
  // Looking up a kind that has no row yields 0, so a missing kind fails the checks below instead
  // of throwing.
  for (const auto& row : chest.chestDatas) ++kinds[row.rewardType];
  EXPECT_GE(kinds[ChestRewardType::GOLD], 1);
  // One row of any of the three item kinds is enough.
  EXPECT_GE(
      kinds[ChestRewardType::GUN] + kinds[ChestRewardType::STEALTH_POTION] + kinds[ChestRewardType::SMALLER_POTION], 1);
  EXPECT_GE(kinds[ChestRewardType::HIDDEN], 1);
  EXPECT_EQ(kinds[ChestRewardType::SKIN], 1);

  // Both skin sheets are listed, and the registry keeps both entries.
  const Configs registry = Configs::FromJson(ParseJson(assets.at("Configs")));
  int skinEntries = 0;
  // Each comparison adds 0 or 1 to the count.
  for (const auto& entry : registry.configs) skinEntries += entry.configType == GameConfigType::SKINSCONFIG;
  EXPECT_EQ(skinEntries, 2);
}

TEST(ImportDriver, TheCommittedWorkbookIsTheGeneratedOne) {
  std::string error;
  auto committed = ExcelTool::ReadExcel(std::filesystem::path(TIPTOE_SOURCE_DIR) / "Excels/config.xlsx", &error);
  ASSERT_TRUE(committed) << error;
  auto fromFile = BuildAssets(*committed, &error);
  ASSERT_TRUE(fromFile) << error;
  // The assets are compared, not the workbook files, so the two may differ in their bytes as long
  // as they import to the same tables.
  EXPECT_EQ(*fromFile, Assets(ShippedWorkbook())) << "regenerate it: tiptoe-workbook --out Excels/config.xlsx";
}

TEST(ImportDriver, WritesEveryAssetAndTheSameAgain) {
  test::TempDir dir;
  const auto workbook = test::WriteXlsx(dir, "config.xlsx", ShippedWorkbook());
  std::string error;
  size_t written = 0;
  ASSERT_TRUE(ImportWorkbook(workbook, dir.path() / "out/Data", &error, &written)) << error;
  EXPECT_EQ(written, 8u);
  const std::string levels = test::ReadFile(dir.path() / "out/Data/Levels.json");
  // The second import runs over the files of the first and must give the same text, so importing
  // an unchanged workbook changes nothing.
  ASSERT_TRUE(ImportWorkbook(workbook, dir.path() / "out/Data", &error)) << error;
  EXPECT_EQ(test::ReadFile(dir.path() / "out/Data/Levels.json"), levels);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "out/Data")) {
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();  // no temporary left behind
    ++files;
  }
  EXPECT_EQ(files, 8u);
  EXPECT_FALSE(ImportWorkbook(dir.path() / "missing.xlsx", dir.path() / "out/Data", &error));
}

TEST(ImportDriver, AnyFaultStopsTheImportWithOneNamedErrorAndWritesNothing) {
  // The change is applied to a fresh set of sheets, and expected is a part of the error, not the
  // whole of it.
  struct Case {
    const char* what;
    std::function<void(std::vector<WorkbookSheet>&)> change;
    const char* expected;
  };
  // Row 0 of a sheet holds the titles and messages count rows from 1, so a fault put in rows[5] is
  // reported as row 6. In Levels this makes rows[n] the row of level n: erasing index 30 removes
  // level 30, and level 31 is found in its place. A missing title is reported at row 2, the first
  // row that needs the column.
  const std::vector<Case> cases = {
      {"missing column", [](auto& s) { SheetNamed(s, "Chest").rows[0][3] = T("weight"); },
       "sheet \"Chest\", row 2, column \"权重\": no column has this title"},
      {"empty cell", [](auto& s) { SheetNamed(s, "Levels").rows[5][1] = {}; },
       "sheet \"Levels\", row 6, column \"每关过后给的奖励\": the cell is empty"},
      {"unparsable cell", [](auto& s) { SheetNamed(s, "Skills").rows[3][2] = T("abc"); },
       "sheet \"Skills\", row 4, column \"消耗货币\": \"abc\" is not a whole number"},
      {"fraction in an integer column", [](auto& s) { SheetNamed(s, "Luck").rows[2][0] = N(12.5); },
       "sheet \"Luck\", row 3, column \"进度\": \"12.5\" is not a whole number"},
      {"unknown sheet", [](auto& s) { SheetNamed(s, "Configs").rows[2][0] = T("Nope"); },
       "sheet \"Configs\", row 3, column \"pageName\": the workbook has no sheet \"Nope\""},
      {"unknown table type", [](auto& s) { SheetNamed(s, "Configs").rows[1][1] = T("LevelsConfig"); },
       "sheet \"Configs\", row 2, column \"configType\": \"LevelsConfig\" is not a table type"},
      {"asset name leaving the folder", [](auto& s) { SheetNamed(s, "Configs").rows[1][2] = T("../Levels"); },
       "column \"fileName\": \"../Levels\" is not a usable asset name"},
      {"asset named like the registry", [](auto& s) { SheetNamed(s, "Configs").rows[1][2] = T("Configs"); },
       "\"Configs\" is not a usable asset name"},
      {"one asset for two table types", [](auto& s) { SheetNamed(s, "Configs").rows[2][2] = T("Levels"); },
       "row 3, column \"fileName\": asset \"Levels\" is already filled by a LEVELSCONFIG table"},
      {"no registry sheet", [](auto& s) { SheetNamed(s, "Configs").name = "Registry"; },
       "no sheet \"Configs\" listing the tables"},
      {"a table type without an entry", [](auto& s) { SheetNamed(s, "Configs").rows.pop_back(); },
       "sheet \"Configs\": no entry for ITEMSCONFIG"},
      {"a gap in the levels",
       [](auto& s) { SheetNamed(s, "Levels").rows.erase(SheetNamed(s, "Levels").rows.begin() + 30); },
       "sheet \"Levels\": levels must run from 1 without gaps or repeats; found level 31 where level 30 belongs"},
      {"an item that does not exist", [](auto& s) { SheetNamed(s, "Levels").rows[4][3] = N(4); },
       "level 4 unlocks item 4"},
      {"a skill level missing",
       [](auto& s) { SheetNamed(s, "Skills").rows.erase(SheetNamed(s, "Skills").rows.begin() + 2); },
       "skill 1: levels must run from 1"},
      {"luck short of 100", [](auto& s) { SheetNamed(s, "Luck").rows.back()[0] = N(95); },
       "sheet \"Luck\": the luck steps must reach 100"},
      {"a luck step twice", [](auto& s) { SheetNamed(s, "Luck").rows[1][0] = N(30); }, "a luck step is listed twice"},
      {"chest without gold or hidden rows",
       [](auto& s) {
         // Gold and hidden rows can be drawn whatever is unlocked. Once they are all turned into
         // type 2, which needs an unlocked item, a draw without skins could be left with no
         // candidates.
         for (auto& row : SheetNamed(s, "Chest").rows) {
           // The title cell holds text, and std::get<double> would throw on it, so the type is
           // tested first.
           if (std::holds_alternative<double>(row[1]) &&
               (std::get<double>(row[1]) == 0 || std::get<double>(row[1]) == 5))
             row[1] = N(2);
         }
       },
       "the chest needs a GOLD (0) or HIDDEN (5) row"},
      {"a chest id twice", [](auto& s) { SheetNamed(s, "Chest").rows[2][0] = N(1); }, "chest id 1 is listed twice"},
      {"negative weight", [](auto& s) { SheetNamed(s, "Chest").rows[2][3] = N(-1); },
       "a draw weight cannot be negative"},
      {"common values missing", [](auto& s) { SheetNamed(s, "Common").rows.resize(1); },
       "sheet \"Common\": no value row"},
      {"an item without a row", [](auto& s) { SheetNamed(s, "Items").rows.pop_back(); }, "no row for item 3"},
      {"a sold pool without a price",
       [](auto& s) { SheetNamed(s, "SkinPrices").rows.erase(SheetNamed(s, "SkinPrices").rows.begin() + 2); },
       "skin pool 2 needs a price row"},
      {"a price for a pool that does not exist", [](auto& s) { SheetNamed(s, "SkinPrices").rows[3][0] = N(9); },
       "sheets \"SkinPools\", \"SkinPrices\": price row for pool 9"},
  };
  for (const auto& c : cases) {
    // Starting again from the shipped sheets keeps one case's damage out of the next.
    std::vector<WorkbookSheet> sheets = ShippedWorkbook();
    c.change(sheets);
    test::TempDir dir;
    const auto workbook = test::WriteXlsx(dir, "config.xlsx", sheets);
    const auto out = dir.path() / "Data";
    // An asset from an earlier import is put in place first, to show that a failed import neither
    // replaces nor removes it.
    test::WriteFile(out / "Levels.json", "old");
    std::string error;
    EXPECT_FALSE(ImportWorkbook(workbook, out, &error)) << c.what;
    // The error must start with the workbook's path, so that it can be traced to a file when read
    // on its own.
    EXPECT_EQ(error.rfind(workbook.string() + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(test::ReadFile(out / "Levels.json"), "old") << c.what;
    // The old asset must still be the only entry, which also rules out a temporary file or a
    // partly written set of assets.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 1)
        << c.what;
  }
}

TEST(ImportDriver, TablesSurviveTheirJson) {
  const auto assets = Assets(ShippedWorkbook());
  const Configs registry = Configs::FromJson(ParseJson(assets.at("Configs")));
  for (const auto& entry : registry.configs) {
    const std::string& text = assets.at(entry.fileName);
    // This is the exact form the import writes, two-space indent and a final newline included.
    // Comparing whole texts catches a field that is lost or altered on the way through the typed
    // table, without naming the fields here.
    EXPECT_EQ(TableFromJson(entry.configType, ParseJson(text))->ToJson().dump(2) + "\n", text) << entry.fileName;
  }
}

}  // namespace
}  // namespace tiptoe
