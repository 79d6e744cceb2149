// The gold earned while away: its arithmetic, the save it makes, and collecting it.
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

using OfflineRewardTest = EconomyTest;

// One absence and the gold it should give. The units differ: a minimum of 300 seconds is 5 minutes
// away, and a cap of 2 hours is 120.
struct OfflineCase {
  const char* what;
  int goldPerHour, minSeconds, maxHours;
  int offlineSkillLevel;  // 1: no bonus, 2: +50 %, 3: +100 %
  double minutesAway;
  int expected;
};

TEST_F(OfflineRewardTest, GoldForTheTimeAway) {
  // The time away is capped, turned into gold by the hourly rate, rounded, and then raised by the
  // skill bonus. 90 minutes at 100 an hour give 150, or 225 with a bonus of 0.5. Halves round to
  // the even number, so 2.5 gives 2 and 3.5 gives 4. In the last case, applying the bonus before
  // rounding would give 3.75 instead of 3.
  const OfflineCase cases[] = {
      {"below the minimum time", 100, 300, 2, 1, 4, 0},
      {"exactly the minimum time", 100, 300, 2, 1, 5, 8},  // 8.33 rounds to 8
      {"90 minutes", 100, 300, 2, 1, 90, 150},
      {"5 hours, capped at 2", 100, 300, 2, 1, 300, 200},
      {"exactly the cap", 100, 300, 2, 1, 120, 200},
      {"1.5 goes to 2", 1, 300, 2, 1, 90, 2},
      {"2.5 goes to 2", 1, 300, 3, 1, 150, 2},
      {"3.5 goes to 4", 1, 300, 5, 1, 210, 4},
      {"150 minutes capped at 2 hours", 1, 300, 2, 1, 150, 2},
      {"bonus 0.5", 100, 300, 2, 2, 90, 225},
      {"bonus 1.0 on the capped time", 100, 300, 2, 3, 600, 400},
      {"bonus applied after rounding", 1, 300, 3, 2, 150, 3},  // round(2.5) = 2, times 1.5
  };
  for (const OfflineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The next record() call builds a new record, which can load what the previous case saved; the
    // fields that affect the result are therefore set again below.
    PlayerData::ResetInstanceForTests();
    SetCommon({.ADSOfflineMultipleReward = 3,
               .OfflineGoldPerHour = c.goldPerHour,
               .OfflineMinTime = c.minSeconds,
               .OfflineMaxTime = c.maxHours});
    record().offlineGold = 0;  // the previous case saved its reward
    record().skills.clear();
    if (c.offlineSkillLevel > 1) record().skills[SkillType::OFFLINE_BONUS] = c.offlineSkillLevel;
    record().lastSave = MinutesAfterStart(0);
    DateTime::SetNow(MinutesAfterStart(c.minutesAway));
    record().CheckOfflineReward();
    EXPECT_EQ(record().offlineGold, c.expected);
  }
}

TEST_F(OfflineRewardTest, ARewardIsSavedAndMovesTheLastSave) {
  record().lastSave = MinutesAfterStart(0);
  record().dirty = true;
  DateTime::SetNow(MinutesAfterStart(90));
  record().CheckOfflineReward();
  EXPECT_EQ(record().lastSave, MinutesAfterStart(90));
  EXPECT_FALSE(record().dirty);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->offlineGold, 150);

  // A second absence adds to what was not collected, measured from that save.
  DateTime::SetNow(MinutesAfterStart(180));
  // Another 90 minutes add 150. Measured from the first moment, the absence would be 180 minutes,
  // capped at 120, and the total would be 350.
  record().CheckOfflineReward();
  EXPECT_EQ(record().offlineGold, 300);
}

TEST_F(OfflineRewardTest, TooShortAnAbsenceNeitherPaysNorSaves) {
  record().lastSave = MinutesAfterStart(0);
  // Four minutes are 240 seconds, below the default minimum of 300. The last save stays where it
  // was, so this time is not lost to a later check.
  DateTime::SetNow(MinutesAfterStart(4));
  record().CheckOfflineReward();
  EXPECT_EQ(record().lastSave, MinutesAfterStart(0));
  EXPECT_FALSE(Saved());
}

TEST_F(OfflineRewardTest, NeverSavedOnlyStoresTheTime) {
  // The record has no last save to measure from, so these 600 minutes earn nothing. The time is
  // kept in memory only, and no file is written.
  DateTime::SetNow(MinutesAfterStart(600));
  record().CheckOfflineReward();
  EXPECT_EQ(record().offlineGold, 0);
  EXPECT_EQ(record().lastSave, MinutesAfterStart(600));
  EXPECT_FALSE(Saved());
}

TEST_F(OfflineRewardTest, AClockSetBackPaysNothing) {
  // Even with no minimum, an absence of minus 600 minutes must not pay or take anything from the
  // 40 gold already waiting.
  SetCommon({.OfflineMinTime = 0});
  record().offlineGold = 40;
  record().lastSave = MinutesAfterStart(600);
  DateTime::SetNow(MinutesAfterStart(0));
  record().CheckOfflineReward();
  EXPECT_EQ(record().offlineGold, 40);
}

TEST_F(OfflineRewardTest, TheRewardStaysWithinItsField) {
  // A day at this rate comes to 48 billion, far above the int32_t limit, and the cap of 1000 hours
  // does not shorten it. The sum with the 5 already waiting stops at the maximum.
  SetCommon({.OfflineGoldPerHour = 2'000'000'000, .OfflineMaxTime = 1000});
  record().offlineGold = 5;
  record().lastSave = MinutesAfterStart(0);
  DateTime::SetNow(MinutesAfterStart(60 * 24));
  record().CheckOfflineReward();
  EXPECT_EQ(record().offlineGold, std::numeric_limits<int32_t>::max());
}

TEST_F(OfflineRewardTest, TheHubAddsItOnResume) {
  UIManager* hub = MakeHub();
  record().lastSave = MinutesAfterStart(0);
  DateTime::SetNow(MinutesAfterStart(90));
  hub->ShowOfflineReward();
  EXPECT_EQ(record().offlineGold, 150);
  EXPECT_EQ(record().GetGold(), 0);  // collected only from the popup
}

TEST_F(OfflineRewardTest, CollectingPaysPlainOrMultipliedAndSaves) {
  MakeHub();
  DateTime::SetNow(MinutesAfterStart(0));
  record().offlineGold = 150;
  // True multiplies by ADSOfflineMultipleReward, 3 by default: 150 becomes 450. The waiting gold
  // is emptied and the record saved in the same call, so the file cannot hold the reward twice.
  record().GetOfflineReward(true);
  EXPECT_EQ(record().GetGold(), 450);
  EXPECT_EQ(record().offlineGold, 0);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->gold, 450);
  EXPECT_EQ(Saved()->offlineGold, 0);
  EXPECT_FALSE(record().dirty);

  record().offlineGold = 150;
  // False pays the plain amount, taking the balance from 450 to 600.
  record().GetOfflineReward(false);
  EXPECT_EQ(record().GetGold(), 600);
  EXPECT_EQ(counter.gold, 2);
}

TEST_F(OfflineRewardTest, ALargeMultipliedRewardDoesNotWrap) {
  // Fits a 32-bit field, but three times as much does not, so the product has to be formed in 64
  // bits.
  record().offlineGold = 1'000'000'000;
  record().GetOfflineReward(true);
  EXPECT_EQ(record().GetGold(), 3'000'000'000LL);
}

}  // namespace
}  // namespace tiptoe
