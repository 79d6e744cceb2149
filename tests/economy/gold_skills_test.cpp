// Gold, skill levels and upgrades, the daily free upgrades.
#include <limits>

#include "game/config/skills_config.h"
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

using GoldTest = EconomyTest;
using SkillTest = EconomyTest;

TEST_F(GoldTest, AddAndUseMarkTheRecordAndTellTheHub) {
  MakeHub();
  record().AddGold(250);
  EXPECT_EQ(record().GetGold(), 250);
  EXPECT_TRUE(record().dirty);
  EXPECT_EQ(counter.gold, 1);

  // Cleared so that the next check proves UseGold marks the record itself; the counter is not
  // reset and goes from 1 to 2.
  record().dirty = false;
  EXPECT_TRUE(record().UseGold(250));  // exactly what is owned
  EXPECT_EQ(record().GetGold(), 0);
  EXPECT_TRUE(record().dirty);
  EXPECT_EQ(counter.gold, 2);
}

TEST_F(GoldTest, SpendingMoreThanOwnedChangesNothing) {
  MakeHub();
  // Set on the field directly, which neither marks the record nor raises a notification. One gold
  // short of the price, it tests the edge of the refusal.
  record().gold = 99;
  EXPECT_FALSE(record().UseGold(100));
  EXPECT_EQ(record().GetGold(), 99);
  EXPECT_FALSE(record().dirty);
  EXPECT_EQ(counter.gold, 0);
}

TEST_F(GoldTest, WithoutAHubTheRecordStillChanges) {
  record().AddGold(10);
  EXPECT_TRUE(record().UseGold(4));
  EXPECT_EQ(record().GetGold(), 6);
  EXPECT_EQ(counter.gold, 0);
}

TEST_F(GoldTest, BalanceNeverWrapsRound) {
  // Adding 100 to a balance five below the largest int64_t would overflow; the sum has to stop at
  // the maximum.
  record().gold = std::numeric_limits<int64_t>::max() - 5;
  record().AddGold(100);
  EXPECT_EQ(record().GetGold(), std::numeric_limits<int64_t>::max());
}

TEST_F(GoldTest, ThePerFrameCheckWritesTheChange) {
  DateTime::SetNow(MinutesAfterStart(0));
  // This save happens before the gold is added, so the 42 read back below can only come from
  // SaveDirty. The pinned clock lets no time pass between the two.
  record().Save();
  record().AddGold(42);
  record().SaveDirty();  // a moment later: written because dirty, not because of the 30 seconds
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->gold, 42);
  EXPECT_FALSE(record().dirty);
}

TEST_F(SkillTest, LevelsStartAtOneAndEachSkillIsFresh) {
  // No entry exists in skills yet, and a missing entry reads as level 1.
  EXPECT_EQ(record().GetSkillLevel(SkillType::SPEED_BONUS), 1);
  record().skills[SkillType::SPEED_BONUS] = 3;
  Skill a = record().GetSkill(SkillType::SPEED_BONUS);
  EXPECT_EQ(a.level, 3);
  EXPECT_EQ(a.data.type, SkillType::SPEED_BONUS);
  EXPECT_EQ(a.GetMaxLevel(), 3);
  // The bonus comes from the row of the stored level: level 3 is the third row, {350, 0.2f}.
  EXPECT_FLOAT_EQ(record().GetSkillBonus(SkillType::SPEED_BONUS), 0.2f);
  a.level = 1;  // a copy: the next one is built anew
  EXPECT_EQ(record().GetSkill(SkillType::SPEED_BONUS).level, 3);
}

TEST_F(SkillTest, PaidUpgradesPayTheCurrentLevelsPriceUpToTheLastLevel) {
  MakeHub();
  record().gold = 10'000;
  // UpgradeSkill raises both this copy and the level in the record, so the same object can be
  // passed again in each round.
  Skill skill = record().GetSkill(SkillType::GOLD_BONUS);
  const int64_t costs[] = {100, 200, 300, 400};  // from levels 1, 2, 3, 4; level 5's price is never paid
  int64_t gold = 10'000;
  // Round i starts at level i + 1 and ends at i + 2. The balance goes 10000, 9900, 9700, 9400,
  // 9000.
  for (int i = 0; i < 4; ++i) {
    record().dirty = false;
    EXPECT_TRUE(record().UpgradeSkill(skill, true));
    gold -= costs[i];
    EXPECT_EQ(skill.level, i + 2);
    EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), i + 2);
    EXPECT_EQ(record().GetGold(), gold);
    EXPECT_TRUE(record().dirty);
  }
  EXPECT_FLOAT_EQ(record().GetSkillBonus(SkillType::GOLD_BONUS), 0.2f);

  record().dirty = false;
  EXPECT_FALSE(record().UpgradeSkill(skill, true));  // at level 5 of 5: ignored, nothing paid
  EXPECT_EQ(skill.level, 5);
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 5);
  EXPECT_EQ(record().GetGold(), gold);
  EXPECT_FALSE(record().dirty);
  EXPECT_EQ(counter.gold, 4);  // the payments only: an upgrade raises nothing of its own
}

TEST_F(SkillTest, APaidUpgradeWithoutTheGoldChangesNothing) {
  MakeHub();
  record().skills[SkillType::GOLD_BONUS] = 3;
  Skill skill = record().GetSkill(SkillType::GOLD_BONUS);
  // No gold at all, and one less than the price. Both must fail before the level, the balance or
  // the dirty flag is touched.
  for (int64_t gold : {int64_t{0}, int64_t{299}}) {  // the price from level 3 is 300
    SCOPED_TRACE("gold " + std::to_string(gold));
    record().gold = gold;
    record().dirty = false;
    EXPECT_FALSE(record().UpgradeSkill(skill, true));
    EXPECT_EQ(skill.level, 3);
    EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 3);
    EXPECT_EQ(record().GetGold(), gold);
    EXPECT_FALSE(record().dirty);
  }
  EXPECT_EQ(counter.gold, 0);
  // The same skill without a price still goes up: only the payment was missing.
  EXPECT_TRUE(record().UpgradeSkill(skill, false));
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 4);
}

TEST_F(SkillTest, FreeUpgradesCostNothing) {
  // Less than the 120 that level 1 costs, so the upgrade would fail if the price were checked.
  record().gold = 50;
  Skill skill = record().GetSkill(SkillType::OFFLINE_BONUS);
  EXPECT_TRUE(record().UpgradeSkill(skill, false));
  EXPECT_EQ(record().GetSkillLevel(SkillType::OFFLINE_BONUS), 2);
  EXPECT_EQ(record().GetGold(), 50);
  EXPECT_FLOAT_EQ(record().GetSkillBonus(SkillType::OFFLINE_BONUS), 0.5f);
}

TEST_F(SkillTest, ASkillWithoutTableRowsCannotBeRaised) {
  // With no rows there is no level to go to: the copy stays at 1, no level is stored in the
  // record, and the bonus reads as 0.
  SetSkill(SkillType::SPEED_BONUS, {});
  Skill skill = record().GetSkill(SkillType::SPEED_BONUS);
  record().UpgradeSkill(skill, false);
  EXPECT_EQ(skill.level, 1);
  EXPECT_TRUE(record().skills.empty());
  EXPECT_FLOAT_EQ(record().GetSkillBonus(SkillType::SPEED_BONUS), 0.0f);
}

TEST_F(SkillTest, ThreeFreeUpgradesPerSkillPerDay) {
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 20, 9, 0, 0));
  // The later checks compare against this time, so it has to be stored before the free upgrades
  // are used.
  record().CheckDailyReset();  // first level start: only stores the time
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(record().HasUpgradeSkillFreeChance(SkillType::GOLD_BONUS)) << i;
    record().dirty = false;
    record().UseUpgradeSkillFreeChance(SkillType::GOLD_BONUS);
    EXPECT_TRUE(record().dirty);
  }
  EXPECT_FALSE(record().HasUpgradeSkillFreeChance(SkillType::GOLD_BONUS));
  // The three accepted uses marked the record, so the flag is cleared to show that the refused one
  // leaves it alone.
  record().dirty = false;
  record().UseUpgradeSkillFreeChance(SkillType::GOLD_BONUS);  // a fourth is refused
  EXPECT_EQ(record().skillFreeTimes[SkillType::GOLD_BONUS], 3);
  EXPECT_FALSE(record().dirty);
  EXPECT_TRUE(record().HasUpgradeSkillFreeChance(SkillType::SPEED_BONUS));  // counted per skill

  // Almost 15 hours later but still the same date, so the used chances stay used.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 20, 23, 59, 59));
  record().CheckDailyReset();
  EXPECT_FALSE(record().HasUpgradeSkillFreeChance(SkillType::GOLD_BONUS));
  // Two seconds later the date has changed and the count starts again. Only about 15 hours have
  // passed since the first check, so the calendar day decides, not a span of 24 hours.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 21, 0, 0, 1));
  record().CheckDailyReset();  // the first level start after midnight
  EXPECT_TRUE(record().HasUpgradeSkillFreeChance(SkillType::GOLD_BONUS));
}

}  // namespace
}  // namespace tiptoe
