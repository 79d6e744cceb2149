// Lookups of the level, skill, item and luck tables.
#include <gtest/gtest.h>

#include "game/config/items_config.h"
#include "game/config/levels_config.h"
#include "game/config/luck_config.h"
#include "game/config/skills_config.h"
#include "tests/config/test_support.h"

namespace tiptoe {
namespace {

// Fills the level, skill, item and luck tables from small sheets of text cells and checks what
// their lookups return, above all for keys that have no row. The helpers put the title row on top,
// so the tests list data rows alone, with cells in the order of the titles. Rows are often given
// out of order because the tables sort them while loading, and the lookups depend on that order.
// The tables differ past their ends: levels repeat, skill levels and items give an empty record,
// and luck stays where it is.
const std::vector<std::string> kLevelColumnTitles = {"关卡ID", "每关过后给的奖励", "看广告后奖励", "解锁技能",
                                                     "boss出现"};

// Cells follow the order of kLevelColumnTitles: level, reward, reward after an ad, unlocked item,
// boss flag.
LevelsConfig LevelsFrom(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::vector<std::string>> all = {kLevelColumnTitles};
  all.insert(all.end(), rows.begin(), rows.end());
  LevelsConfig config;
  config.SerializeObject(test::MakeSheet("Levels", all));
  return config;
}

// Levels 1..count, reward 100 × level, an item on level 3, a boss on every tenth.
LevelsConfig Sequential(int count) {
  // The reward grows with the level so that a returned reward tells which row was read: 5100 can
  // only be row 51.
  std::vector<std::vector<std::string>> rows;
  for (int level = 1; level <= count; ++level)
    rows.push_back(
        {std::to_string(level), std::to_string(100 * level), "0", level == 3 ? "2" : "0", level % 10 == 0 ? "1" : "0"});
  return LevelsFrom(rows);
}

TEST(LevelsConfig, LooksUpRowsByPositionAfterSorting) {
  const LevelsConfig shuffled =
      LevelsFrom({{"3", "300", "0", "0", "0"}, {"1", "100", "0", "0", "0"}, {"2", "200", "0", "0", "0"}});
  EXPECT_EQ(shuffled.GetLevelData(1).levelReward, 100);
  EXPECT_EQ(shuffled.GetLevelData(3).levelReward, 300);
  // The lookup goes by position and does not search for the number. With levels 1, 2 and 4, the
  // third row answers for level 3 and still says level 4, so the table depends on levels without
  // gaps.
  const LevelsConfig gap =
      LevelsFrom({{"1", "100", "0", "0", "0"}, {"2", "200", "0", "0", "0"}, {"4", "400", "0", "0", "0"}});
  EXPECT_EQ(gap.GetLevelData(3).level, 4);
  const LevelsConfig flags = LevelsFrom({{"1", "100", "5", "3", "2"}, {"2", "100", "0", "0", "1"}});
  EXPECT_FALSE(flags.GetLevelData(1).bossLevel);  // 2 is not 1
  EXPECT_TRUE(flags.GetLevelData(2).bossLevel);
  EXPECT_EQ(flags.GetLevelData(1), (LevelData{1, 100, 5, 3, false}));
  EXPECT_LT(LevelsConfig::CompareByLevel(LevelData{1}, LevelData{2}), 0);
  // The difference of these two does not fit in 32 bits, so a comparison done by plain int
  // subtraction would overflow.
  EXPECT_LT(LevelsConfig::CompareByLevel(LevelData{INT32_MIN}, LevelData{INT32_MAX}), 0);
}

TEST(LevelsConfig, LevelBonusIsTakenInSinglePrecisionAndTruncated) {
  const LevelsConfig levels = LevelsFrom({{"1", "200", "0", "0", "0"}, {"2", "100", "0", "0", "0"}});
  // In single precision 1.05 lies slightly below its decimal value, so 200 times it lands just
  // under 210 and is cut to 209. Double precision or rounding would give 210 and change the
  // payout.
  EXPECT_EQ(levels.GetLevelBonus(1, 0.05f), 209);
  EXPECT_EQ(levels.GetLevelBonus(2, 0.1f), 110);
  EXPECT_EQ(levels.GetLevelBonus(1, 0.0f), 200);
  const LevelsConfig huge = LevelsFrom({{"1", "2000000000", "0", "0", "0"}});
  // 2,000,000,000 doubled is 4,000,000,000, above the int limit, so the result stops at INT32_MAX.
  EXPECT_EQ(huge.GetLevelBonus(1, 1.0f), INT32_MAX);  // no overflow past the int range
}

TEST(LevelsConfig, RepeatsTheLastBlockPastTheLastRow) {
  const LevelsConfig levels = Sequential(60);
  // Rows 51..60 repeat: 61 reads row 51, 70 row 60, 71 row 51 again.
  EXPECT_EQ(levels.GetLevelData(61).levelReward, 5100);
  EXPECT_EQ(levels.GetLevelData(70).levelReward, 6000);
  EXPECT_EQ(levels.GetLevelData(71).levelReward, 5100);
  // The numbers come from the repeated row, but the level is the one asked for.
  EXPECT_EQ(levels.GetLevelData(61).level, 61);
  EXPECT_TRUE(levels.GetLevelData(80).bossLevel);
  // The end-of-level reward and the level strip's block of 15 at level 10,000.
  EXPECT_EQ(levels.GetLevelBonus(10000, 0.05f), static_cast<int>(1.05f * 6000.0f));
  const int current = 10000;
  // Integer division finds the start of the block: 9999 / 15 is 666, times 15 is 9990, so the loop
  // covers levels 9991 to 10005. Of these only 10000 is a multiple of ten, hence one boss.
  const int base = (current - 1) / 15 * 15;
  int bosses = 0;
  for (int level = base + 1; level <= base + 15; ++level) {
    const LevelData row = levels.GetLevelData(level);
    EXPECT_EQ(row.level, level);
    EXPECT_GE(row.levelReward, 5100);
    EXPECT_EQ(row.unLockItem, 0) << "items are introduced once, by the authored rows";
    EXPECT_EQ(row.bossLevel, level % 10 == 0) << level;
    bosses += row.bossLevel;
  }
  EXPECT_EQ(bosses, 1);
  // (INT32_MAX - 61) % 10 is 6, which leads to row 57 and a reward of 5700. The largest level must
  // get there without overflowing.
  EXPECT_EQ(levels.GetLevelData(INT32_MAX).levelReward, 5100 + 100 * ((INT32_MAX - 61) % 10));
  // Short tables repeat all their rows; below level 1 reads the first; empty reads zeros.
  const LevelsConfig three = Sequential(3);
  // With fewer than ten rows the block is the whole table: level 4 reads row 1 and level 6 reads
  // row 3.
  EXPECT_EQ(three.GetLevelData(4).levelReward, 100);
  EXPECT_EQ(three.GetLevelData(6).levelReward, 300);
  EXPECT_EQ(three.GetLevelData(0).levelReward, 100);
  EXPECT_EQ(three.GetLevelData(-5).levelReward, 100);
  // The whole record is empty, so even its level is not the 7 that was asked for.
  EXPECT_EQ(LevelsConfig().GetLevelData(7), LevelData{});
  EXPECT_EQ(LevelsConfig().GetLevelBonus(7, 0.5f), 0);
}

const std::vector<std::string> kSkillTitles = {"技能ID",       "技能等级",     "消耗货币",
                                               "增加金币收益", "增加移动速度", "离线收益"};

TEST(SkillsConfig, SortsSkillsAndLevelsAndPicksTheBonusColumnById) {
  SkillsConfig skills;
  // The rows of different skills are mixed and out of order. The 9s sit in bonus columns that do
  // not belong to skill 1 and must be ignored, and skill 4 has empty cells that must not stop the
  // load.
  skills.SerializeObject(test::MakeSheet("Skills", {kSkillTitles,
                                                    {"3", "2", "40", "", "", "0.2"},
                                                    {"1", "3", "300", "0.15", "9", "9"},
                                                    {"2", "1", "10", "", "0.03", ""},
                                                    {"1", "1", "100", "0.05", "", ""},
                                                    {"4", "1", "", "", "", ""},
                                                    {"1", "2", "200", "0.1", "", ""},
                                                    {"3", "1", "30", "", "", "0.1"}}));
  ASSERT_EQ(skills.skills.size(), 4u);
  EXPECT_EQ(skills.skills[0].type, SkillType::GOLD_BONUS);
  EXPECT_EQ(skills.skills[1].type, SkillType::SPEED_BONUS);
  EXPECT_EQ(skills.skills[2].type, SkillType::OFFLINE_BONUS);
  EXPECT_EQ(static_cast<int>(skills.skills[3].type), 4);
  EXPECT_TRUE(skills.skills[3].skillDatas.empty());  // an unknown id keeps an empty entry

  const SkillData gold = skills.GetSkillData(SkillType::GOLD_BONUS);
  ASSERT_EQ(gold.skillDatas.size(), 3u);
  EXPECT_EQ(gold.skillDatas[0], (SkillLevelData{1, 100, 0.05f}));
  EXPECT_EQ(gold.skillDatas[2], (SkillLevelData{3, 300, 0.15f}));
  EXPECT_FLOAT_EQ(skills.GetSkillData(SkillType::OFFLINE_BONUS).GetSkillLevelData(2).bonus, 0.2f);
  // Skill levels do not repeat as game levels do: 4 is past the last row and 0 is before the
  // first, and both give an empty record.
  EXPECT_EQ(gold.GetSkillLevelData(4), SkillLevelData{});
  EXPECT_EQ(gold.GetSkillLevelData(0), SkillLevelData{});

  SkillsConfig none;
  EXPECT_EQ(none.GetSkillData(SkillType::SPEED_BONUS), SkillData{});
}

TEST(SkillsConfig, SkillReadsTheRowOfItsLevel) {
  std::vector<std::vector<std::string>> rows = {kSkillTitles};
  for (int level = 1; level <= 5; ++level)
    rows.push_back({"1", std::to_string(level), std::to_string(level * 100), std::to_string(level * 0.05), "", ""});
  SkillsConfig skills;
  skills.SerializeObject(test::MakeSheet("Skills", rows));
  // A skill joins its rows with a current level. Cost and bonus are looked up from that level on
  // each call, so changing the level below is enough to change the cost.
  Skill skill{skills.GetSkillData(SkillType::GOLD_BONUS), 5};
  EXPECT_EQ(skill.GetMaxLevel(), 5);
  EXPECT_EQ(skill.GetCost(), 500);
  EXPECT_FLOAT_EQ(skill.GetBonus(), 0.25f);
  skill.level = 1;
  EXPECT_EQ(skill.GetCost(), 100);
  // Without rows the maximum level is 0 and the lookups give zeros, although the current level is
  // 1.
  const Skill empty{SkillData{}, 1};
  EXPECT_EQ(empty.GetMaxLevel(), 0);
  EXPECT_EQ(empty.GetCost(), 0);
  EXPECT_EQ(empty.GetBonus(), 0.0f);
}

TEST(ItemsConfig, FindsTheFirstRowOfAType) {
  ItemsConfig items;
  items.SerializeObject(test::MakeSheet(
      "Items",
      {{"道具ID", "道具名称", "道具描述"}, {"2", "Potion", "Unseen"}, {"2", "Other", "No"}, {"1", "Gun", "Bang"}}));
  EXPECT_EQ(items.GetItemData(ItemType::STEALTH_POTION), (ItemData{"Potion", ItemType::STEALTH_POTION, "Unseen"}));
  EXPECT_EQ(items.GetItemData(ItemType::GUN).name, "Gun");
  // No row has this type, so the result is an empty item.
  EXPECT_EQ(items.GetItemData(ItemType::SMALLER_POTION), ItemData{});
}

LuckConfig Steps(const std::vector<std::string>& values) {
  std::vector<std::vector<std::string>> rows = {{"进度"}};
  for (const auto& v : values) rows.push_back({v});
  LuckConfig luck;
  luck.SerializeObject(test::MakeSheet("Luck", rows));
  return luck;
}

TEST(LuckConfig, StepsFollowEachOther) {
  const LuckConfig luck = Steps({"60", "0", "100", "30"});
  EXPECT_EQ(luck.luckSteps, (std::vector<int32_t>{0, 30, 60, 100}));
  EXPECT_EQ(luck.GetNextLuck(0), 30);
  EXPECT_EQ(luck.GetNextLuck(60), 100);
  EXPECT_EQ(luck.GetNextLuck(45), 0);     // not a step: the first step
  EXPECT_EQ(luck.GetNextLuck(100), 100);  // the last step has no successor and stays
  const LuckConfig quarters = Steps({"25", "50", "75", "100"});
  // 0 is not a step in this table, so the answer is the first step, 25, by the same rule as for 45
  // above.
  EXPECT_EQ(quarters.GetNextLuck(0), 25);
  // With no steps at all there is no first one to fall back to, and the given value comes back.
  EXPECT_EQ(LuckConfig().GetNextLuck(40), 40);
}

}  // namespace
}  // namespace tiptoe
