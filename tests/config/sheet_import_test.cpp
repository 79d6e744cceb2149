// The import pattern on sheets written with libxlsxwriter: columns found by their exact title,
// cells converted by column type, failures naming the cell.
#include <gtest/gtest.h>

#include "game/config/common_config.h"
#include "game/config/excel/excel_tool.h"
#include "game/config/items_config.h"
#include "game/config/levels_config.h"
#include "game/config/skills_config.h"
#include "game/config/skins_config.h"
#include "tests/config/test_support.h"

namespace tiptoe {
namespace {

using test::N;
using test::T;

// Value rows that follow these titles read as level, reward, reward after an ad, unlocked item,
// boss flag, so {1, 100, 300, 0, 0} is level 1 paying 100, or 300 after an ad, with no item and no
// boss.
const WorkbookRow kLevelTitles = {T("关卡ID"), T("每关过后给的奖励"), T("看广告后奖励"), T("解锁技能"), T("boss出现")};

// Sends the sheet through a real .xlsx file, so these tests cover the reader as well as the
// import. The sheet is copied out before the temporary workbook is destroyed.
ExcelSheet ReadOne(const WorkbookSheet& sheet) { return test::WriteAndRead({sheet}).sheets.at(0); }

TEST(SheetImport, FindsColumnsByExactTitle) {
  const ExcelSheet sheet = ReadOne({"T", {{T("id "), T("id"), T("ID"), T("ｉｄ"), T("id")}}});
  EXPECT_EQ(ExcelTool::GetColumnIndex(sheet, "id"), 1);  // the leftmost of two, not "id " nor "ID"
  EXPECT_EQ(ExcelTool::GetColumnIndex(sheet, "id "), 0);
  EXPECT_EQ(ExcelTool::GetColumnIndex(sheet, "ｉｄ"), 3);
  // Case is significant: "Id" matches neither "id" at 1 nor "ID" at 2, so the result is -1.
  EXPECT_EQ(ExcelTool::GetColumnIndex(sheet, "Id"), -1);
  EXPECT_EQ(ExcelTool::GetColumnIndex(ExcelSheet{}, "id"), -1);
}

TEST(SheetImport, ReadsTheLeftmostOfTwoColumnsWithOneTitle) {
  // The name title stands at columns 1 and 3. Taking the last match would give "Other" instead of
  // "Gun".
  const ExcelSheet sheet = ReadOne(
      {"Items",
       {{T("道具ID"), T("道具名称"), T("道具描述"), T("道具名称")}, {N(1), T("Gun"), T("Shoots"), T("Other")}}});
  ItemsConfig items;
  items.SerializeObject(sheet);
  ASSERT_EQ(items.items.size(), 1u);
  EXPECT_EQ(items.items[0].name, "Gun");
}

TEST(SheetImport, SwappedColumnsGiveTheSameAsset) {
  const ExcelSheet ordered =
      ReadOne({"Levels", {kLevelTitles, {N(1), N(100), N(300), N(0), N(0)}, {N(2), N(150), N(450), N(2), N(1)}}});
  // Besides the new column order, this sheet has a column that the import doesn't know and lists
  // level 2 before level 1. The unknown column must be ignored and the rows sorted by level for
  // both assets to match.
  const ExcelSheet swapped =
      ReadOne({"Levels",
               {{T("boss出现"), T("看广告后奖励"), T("备注"), T("关卡ID"), T("解锁技能"), T("每关过后给的奖励")},
                {N(1), N(450), T("x"), N(2), N(2), N(150)},
                {N(0), N(300), T("y"), N(1), N(0), N(100)}}});
  LevelsConfig a;
  a.SerializeObject(ordered);
  LevelsConfig b;
  b.SerializeObject(swapped);
  EXPECT_EQ(a.ToJson().dump(), b.ToJson().dump());
  ASSERT_EQ(b.rewards.size(), 2u);
  // Traced by title, the first value row gives boss 1, ad reward 450, level 2, item 2 and reward
  // 150. Sorting then moves it to index 1.
  EXPECT_EQ(b.rewards[1], (LevelData{2, 150, 450, 2, true}));
}

TEST(SheetImport, AFractionInAnIntegerColumnFailsNamingTheCell) {
  // The fraction sits in the second value row. The message counts rows as a spreadsheet does, with
  // the titles as row 1, so it must say row 3.
  const ExcelSheet bad =
      ReadOne({"关卡", {kLevelTitles, {N(1), N(100), N(300), N(0), N(0)}, {N(2), N(12.5), N(300), N(0), N(0)}}});
  LevelsConfig levels;
  try {
    levels.SerializeObject(bad);
    FAIL() << "12.5 was imported as an integer";
  } catch (const SheetError& e) {
    const std::string message = e.what();
    // The workbook name is looked for on its own because the file lives in a temporary folder
    // whose name changes with each run.
    EXPECT_NE(message.find("test.xlsx"), std::string::npos) << message;
    EXPECT_NE(message.find("sheet \"关卡\", row 3, column \"每关过后给的奖励\": \"12.5\" is not a whole number"),
              std::string::npos)
        << message;
  }
  // N stores every number as a double, so 12 passes because its value is whole, not because of how
  // the cell was written.
  const ExcelSheet good = ReadOne({"关卡", {kLevelTitles, {N(1), N(12), N(300), N(0), N(0)}}});
  LevelsConfig whole;
  whole.SerializeObject(good);
  EXPECT_EQ(whole.rewards.at(0).levelReward, 12);
}

TEST(SheetImport, BadCellsFailTheSheet) {
  struct Case {
    const char* what;
    WorkbookSheet sheet;
    const char* expected;
  };
  // Each case spoils one thing and lists the part of the message that identifies it. The misspelt
  // title is reported against row 2 because a missing column only matters once a value row needs
  // it. 3000000000 is whole but above 2147483647, and it gets the same message as a fraction.
  const std::vector<Case> cases = {
      {"empty cell",
       {"L", {kLevelTitles, {N(1), {}, N(3), N(0), N(0)}}},
       "row 2, column \"每关过后给的奖励\": the cell is empty"},
      {"letters", {"L", {kLevelTitles, {N(1), T("many"), N(3), N(0), N(0)}}}, "\"many\" is not a whole number"},
      {"title with a trailing space",
       {"L",
        {{T("关卡ID "), T("每关过后给的奖励"), T("看广告后奖励"), T("解锁技能"), T("boss出现")},
         {N(1), N(2), N(3), N(0), N(0)}}},
       "row 2, column \"关卡ID\": no column has this title"},
      {"out of 32 bits",
       {"L", {kLevelTitles, {N(1), N(3000000000.0), N(3), N(0), N(0)}}},
       "\"3000000000\" is not a whole number"},
  };
  for (const auto& c : cases) {
    LevelsConfig levels;
    try {
      levels.SerializeObject(ReadOne(c.sheet));
      // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the test
      // and skip the remaining cases.
      ADD_FAILURE() << c.what << " was imported";
    } catch (const SheetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // A float column takes decimals, and refuses text.
  SkillsConfig skills;
  const WorkbookRow skillTitles = {T("技能ID"),       T("技能等级"),     T("消耗货币"),
                                   T("增加金币收益"), T("增加移动速度"), T("离线收益")};
  // Skill id 2 takes its bonus from the speed column, so "fast" is the cell that gets converted.
  // The empty cells in the other two bonus columns are no error for this skill.
  EXPECT_THROW(skills.SerializeObject(ReadOne({"S", {skillTitles, {N(2), N(1), N(10), {}, T("fast"), {}}}})),
               SheetError);
}

TEST(SheetImport, ATitleRowAloneGivesEmptyTables) {
  const ExcelSheet titles = ReadOne({"L", {kLevelTitles}});
  LevelsConfig levels;
  levels.SerializeObject(titles);
  EXPECT_TRUE(levels.rewards.empty());
  // Even a sheet whose columns are all missing imports nothing rather than failing.
  CommonConfig common;
  // With no value row there is nothing to convert, so the absent titles are never asked for.
  // Adding one value row under this title would make the import throw.
  common.SerializeObject(ReadOne({"C", {{T("unrelated")}}}));
  EXPECT_EQ(common.ToJson().dump(), CommonConfig{}.ToJson().dump());
  common.SerializeObject(ExcelSheet{});
  EXPECT_EQ(common.OfflineMaxTime, 0);
}

const WorkbookRow kCommonTitles = {T("观看广告金币奖励"),     T("广告离线奖励倍数"),     T("通关广告奖励倍数"),
                                   T("每小时离线奖励金币数"), T("离线奖励生效最短时间"), T("离线奖励可获取最大时间")};

TEST(SheetImport, CommonValuesComeFromTheFirstValueRow) {
  CommonConfig common;
  // The second row is all ones, so any field read from it would differ from the expected values.
  common.SerializeObject(ReadOne(
      {"C", {kCommonTitles, {N(500), N(3), N(4), N(100), N(300), N(2)}, {N(1), N(1), N(1), N(1), N(1), N(1)}}}));
  EXPECT_EQ(common.ADSRewardGold, 500);
  EXPECT_EQ(common.ADSOfflineMultipleReward, 3);
  EXPECT_EQ(common.ADSLevelMultipleReward, 4);
  EXPECT_EQ(common.OfflineGoldPerHour, 100);
  EXPECT_EQ(common.OfflineMinTime, 300);
  EXPECT_EQ(common.OfflineMaxTime, 2);
  // A bad second row is never read; a bad first row leaves the record as it was.
  CommonConfig kept;
  kept.SerializeObject(ReadOne({"C", {kCommonTitles, {N(1), N(2), N(3), N(4), N(5), N(6)}, {T("x")}}}));
  EXPECT_EQ(kept.OfflineMaxTime, 6);
  // The bad cell is the last of six, after five good nines. ADSRewardGold still being 1 afterwards
  // shows that the fields are assigned only once the whole row has converted.
  EXPECT_THROW(kept.SerializeObject(ReadOne({"C", {kCommonTitles, {N(9), N(9), N(9), N(9), N(9), T("x")}}})),
               SheetError);
  EXPECT_EQ(kept.ADSRewardGold, 1);
}

TEST(SheetImport, SkinSheetsFillPoolsAndPricesOfOneAsset) {
  WorkbookSheet pools{"Pools", {{T("打折皮肤库1"), T("打折皮肤库2"), T("抽奖皮肤库3"), T("幸运皮肤库4")}}};
  // Row i holds one skin id per pool: the first row is 1, 11, 21, 31 and the last is 5, 15, 25,
  // 35.
  for (int i = 0; i < 5; ++i) pools.rows.push_back({N(1 + i), N(11 + i), N(21 + i), N(31 + i)});
  const WorkbookSheet prices{"Prices",
                             {{T("原价"), T("id"), T("折扣价格")}, {N(2000), N(1), N(1000)}, {N(5000), N(2), N(2500)}}};
  SkinsConfig skins;
  // Both sheets go into one object. The presence of an "id" column decides whether a sheet is read
  // as prices or as pools, and the price import leaves the skins already loaded in place.
  skins.SerializeObject(ReadOne(pools));
  skins.SerializeObject(ReadOne(prices));
  // Five rows of four pools give 20 records, stored row by row, so the first four entries are the
  // first row across the pools and not the first pool's skins.
  ASSERT_EQ(skins.skins.size(), 20u);
  EXPECT_EQ(skins.skins[0], (SkinData{SkinType::DISCOUNT_SKIN1, 1}));
  EXPECT_EQ(skins.skins[1], (SkinData{SkinType::DISCOUNT_SKIN2, 11}));
  EXPECT_EQ(skins.skins[2], (SkinData{SkinType::CHEST_SKIN, 21}));
  EXPECT_EQ(skins.skins[3], (SkinData{SkinType::LUCY_SKIN, 31}));
  for (int pool = 0; pool < 4; ++pool) EXPECT_EQ(skins.GetSkinDatas(static_cast<SkinType>(pool)).size(), 5u);
  // Price id 2 belongs to the second pool column, DISCOUNT_SKIN2. The price sheet has no row for
  // LUCY_SKIN, so that lookup gives a default SkinCost instead of failing.
  EXPECT_EQ(skins.GetSkinCost(SkinType::DISCOUNT_SKIN2), (SkinCost{SkinType::DISCOUNT_SKIN2, 5000, 2500}));
  EXPECT_EQ(skins.GetSkinCost(SkinType::LUCY_SKIN), (SkinCost{}));

  // "id " is not "id": the sheet is read as a pool sheet, which lacks its pool columns.
  SkinsConfig wrong;
  const WorkbookSheet spaced{"Prices", {{T("id "), T("原价"), T("折扣价格")}, {N(1), N(2000), N(1000)}}};
  try {
    wrong.SerializeObject(ReadOne(spaced));
    FAIL() << "a price sheet without an \"id\" column was imported";
  } catch (const SheetError& e) {
    EXPECT_NE(std::string(e.what()).find("column \"打折皮肤库1\": no column has this title"), std::string::npos)
        << e.what();
  }
  // Every pool cell of a row must be filled.
  WorkbookSheet gap = pools;
  // rows[0] holds the titles, so this empties the third value row's cell in the third pool, which
  // was 23. The change is made on a copy, and pools itself stays complete.
  gap.rows[3][2] = {};
  EXPECT_THROW(SkinsConfig().SerializeObject(ReadOne(gap)), SheetError);
}

TEST(SheetImport, ImportingASheetTwiceDoublesItsRecords) {
  const ExcelSheet sheet =
      ReadOne({"Items", {{T("道具ID"), T("道具名称"), T("道具描述")}, {N(2), T("Potion"), T("Unseen")}}});
  ItemsConfig items;
  items.SerializeObject(sheet);
  // Importing appends to the list and doesn't clear it, so a caller that reloads a sheet has to
  // start from a new config.
  items.SerializeObject(sheet);
  EXPECT_EQ(items.items.size(), 2u);
}

TEST(SheetImport, SetValueFillsFieldsByName) {
  LevelData level{};
  // SetValue returns whether it stored a value. When it returns false, the field keeps what it
  // had, as the -8 below does after "12.5" is refused.
  EXPECT_FALSE(ExcelTool::SetValue(level, "levelReward", ""));
  EXPECT_EQ(level.levelReward, 0);
  EXPECT_TRUE(ExcelTool::SetValue(level, "levelReward", "7"));
  EXPECT_EQ(level.levelReward, 7);
  // Blanks around a number are ignored, while a text field such as des further down keeps its
  // blanks.
  EXPECT_TRUE(ExcelTool::SetValue(level, "levelReward", " -8 "));
  EXPECT_EQ(level.levelReward, -8);
  EXPECT_FALSE(ExcelTool::SetValue(level, "levelReward", "12.5"));
  EXPECT_EQ(level.levelReward, -8);
  EXPECT_FALSE(ExcelTool::SetValue(level, "bossLevel", "1"));  // a flag is not set from text
  EXPECT_FALSE(ExcelTool::SetValue(level, "noSuchField", "1"));

  SkillLevelData skill{};
  EXPECT_TRUE(ExcelTool::SetValue(skill, "bonus", "0.05"));
  EXPECT_FLOAT_EQ(skill.bonus, 0.05f);
  SkillData data{};
  EXPECT_FALSE(ExcelTool::SetValue(data, "skillDatas", "1"));  // a list

  ItemData item{};
  EXPECT_TRUE(ExcelTool::SetValue(item, "des", " as it stands "));
  EXPECT_EQ(item.des, " as it stands ");
  // The item's type is an enum and, like the flag and the list above, is refused. Only integer,
  // float and text fields are filled here.
  EXPECT_FALSE(ExcelTool::SetValue(item, "type", "1"));
}

}  // namespace
}  // namespace tiptoe
