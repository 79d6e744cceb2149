// The progress record: first start, version upgrade, resets, level rotation, saving rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/progress/array_util.h"
#include "game/progress/player_data_codec.h"
#include "temp_data_folder.h"

namespace tiptoe {
namespace {

using PlayerDataTest = TempDataFolder;

// "Loading" takes the first slot, so n = 20 gives 21 entries with Stage20 at index 20. Level
// numbers in these tests therefore match scene indexes, and the count of level scenes is one less
// than the list.
void BuildListWithLevelScenes(int n) {
  std::vector<std::string> scenes{"Loading"};
  for (int i = 1; i <= n; ++i) scenes.push_back("Stage" + std::to_string(i));
  SceneManager::SetBuildList(scenes);
}

// The fixture has dropped the single record, so the Instance() call here is the one that creates
// it. Capture has to start before that call, because the upgrade logs its line while the record is
// being made.
TEST_F(PlayerDataTest, FirstStartGivesANewRecordAtVersionTwoThatTheFirstCheckWrites) {
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 8, 0, 0));
  Log::StartCapture();
  PlayerData& d = PlayerData::Instance();
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "CheckVersionUpgrade:level0");
  EXPECT_EQ(&d, &PlayerData::Instance());

  // Only the version is changed from a default record. At level 0 the upgrade must therefore leave
  // every compared field at its default.
  PlayerData expected;
  expected.version = 2;
  EXPECT_EQ(d, expected);
  EXPECT_TRUE(d.sound);
  EXPECT_TRUE(d.vibration);

  // Creating the record writes nothing by itself; the file appears with the first SaveDirty, even
  // though nothing was changed by a setter.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "SAVE"));
  d.SaveDirty();  // lastSave is never: far more than 30 seconds ago
  ASSERT_TRUE(std::filesystem::exists(folder_ / "SAVE"));
  EXPECT_EQ(d.lastSave, DateTime::Now());
  std::optional<PlayerData> saved = SaveSystem::Load<PlayerData>("SAVE");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, d);
}

// The file is written before the first Instance() call, since a record that already exists would
// be returned without looking at the disk.
TEST_F(PlayerDataTest, InstanceLoadsTheSavedRecord) {
  PlayerData stored = SampleRecord();
  ASSERT_TRUE(SaveSystem::Save(stored, "SAVE"));
  Log::StartCapture();
  EXPECT_EQ(PlayerData::Instance(), stored);
  EXPECT_TRUE(Log::StopCapture().empty());  // version 2: no upgrade
}

// Level 25 lies past the 20 level scenes, so the upgrade fills the rotation with 1 to 20 and draws
// one, leaving 19. The old draw 3 and the old list {7, 8} must be thrown away first:
// GenerateRandomLevels leaves a non-empty list alone, so a kept {7, 8} would end with one entry
// instead of 19.
TEST_F(PlayerDataTest, VersionOnePastTheLastLevelSceneDrawsFromANewRotation) {
  BuildListWithLevelScenes(20);
  PlayerData old;
  old.level = 25;
  old.currentRandomLevel = 3;
  old.RandomLevelList = {7, 8};
  ASSERT_TRUE(SaveSystem::Save(old, "SAVE"));
  Log::StartCapture();
  PlayerData& d = PlayerData::Instance();
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "CheckVersionUpgrade:level25");
  EXPECT_EQ(d.version, 2);
  ASSERT_EQ(d.RandomLevelList.size(), 19u);
  // The current draw plus the 19 left must be exactly 1 to 20 once sorted. This shows that the
  // drawn number left the list and that none is missing or doubled, whatever the random order was.
  std::vector<int32_t> all = d.RandomLevelList;
  all.push_back(d.currentRandomLevel);
  std::sort(all.begin(), all.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(all[i], i + 1);
  EXPECT_EQ(d.GetRandomLevel(), d.currentRandomLevel);
}

TEST_F(PlayerDataTest, VersionOneWithinTheLevelScenesDrawsNothing) {
  BuildListWithLevelScenes(20);
  // 20 is the boundary: level 20 still has its own scene, Stage20, so a rotation starts only at
  // 21. The leftover draw 5 and list {1, 2} are cleared all the same, which leaves 0 for "none
  // drawn".
  for (int level : {0, 19, 20}) {
    PlayerData d;
    d.level = level;
    d.currentRandomLevel = 5;
    d.RandomLevelList = {1, 2};
    Log::StartCapture();
    d.CheckVersionUpgrade();
    Log::StopCapture();
    EXPECT_EQ(d.version, 2) << level;
    EXPECT_EQ(d.currentRandomLevel, 0) << level;
    EXPECT_TRUE(d.RandomLevelList.empty()) << level;
  }
}

// The build list is still the fixture's, with "Loading" alone, so there are 0 level scenes. Level
// 25 is past that count, yet there is no range to draw from and the upgrade must leave the
// rotation empty.
TEST_F(PlayerDataTest, VersionOneWithoutLevelScenesDrawsNothing) {
  PlayerData d;
  d.level = 25;
  Log::StartCapture();
  d.CheckVersionUpgrade();
  Log::StopCapture();
  EXPECT_EQ(d.currentRandomLevel, 0);
  EXPECT_TRUE(d.RandomLevelList.empty());
}

// The sample record is at level 42, past the 20 scenes, so an upgrade that ran by mistake would
// redraw its rotation and show up in the comparison. Version 3 must be neither upgraded nor
// lowered to 2.
TEST_F(PlayerDataTest, OtherVersionsAreLeftAlone) {
  BuildListWithLevelScenes(20);
  PlayerData d = SampleRecord();
  d.version = 3;
  const PlayerData before = d;
  Log::StartCapture();
  d.CheckVersionUpgrade();
  EXPECT_TRUE(Log::StopCapture().empty());
  EXPECT_EQ(d, before);
}

// The reset goes by calendar date, not by hours passed. From 9:00:00 to 23:59:59 is almost 15
// hours without a reset, while the two further seconds to 0:00:01 cause one.
TEST_F(PlayerDataTest, DailyResetRunsOnTheFirstCheckOfANewDayOnly) {
  PlayerData d;
  d.skillFreeTimes = {{SkillType::GOLD_BONUS, 3}};

  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 9, 0, 0));
  d.CheckDailyReset();  // never checked: only stores the time
  EXPECT_EQ(d.dailyCheck, DateTime::Now());
  EXPECT_EQ(d.skillFreeTimes.size(), 1u);

  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 23, 59, 59));
  d.CheckDailyReset();  // same calendar day
  // A check on the same day does not move the stored time, which stays at the 9:00 of the first
  // check.
  EXPECT_EQ(d.dailyCheck, DateTime::FromCivil(2026, 12, 22, 9, 0, 0));
  EXPECT_EQ(d.skillFreeTimes.size(), 1u);

  DateTime::SetNow(DateTime::FromCivil(2026, 12, 23, 0, 0, 1));
  d.CheckDailyReset();  // just after midnight
  EXPECT_TRUE(d.skillFreeTimes.empty());
  EXPECT_EQ(d.dailyCheck, DateTime::Now());
  // The reset does not mark the record as changed, so it does not force a write by the next
  // SaveDirty.
  EXPECT_FALSE(d.dirty);
}

// The two resets divide the work: LevelStartReset empties both item lists but keeps getChance, and
// only LevelReset takes getChance away. The sample record has all three set, so each expectation
// sees a real change. Neither call marks the record dirty.
TEST_F(PlayerDataTest, LevelResetsClearThePerLevelState) {
  PlayerData d = SampleRecord();
  d.LevelStartReset();
  EXPECT_TRUE(d.itemADS.empty());
  EXPECT_TRUE(d.itemUseOnce.empty());
  EXPECT_TRUE(d.getChance);
  d.LevelReset();
  EXPECT_FALSE(d.getChance);
  EXPECT_FALSE(d.dirty);
}

// A partly used rotation must be finished before a new one begins. Refilling {2, 4} early would
// bring back numbers that were already drawn.
TEST_F(PlayerDataTest, GenerateRandomLevelsFillsOnlyAnEmptyList) {
  PlayerData d;
  d.RandomLevelList = {2, 4};
  d.GenerateRandomLevels(5);
  EXPECT_EQ(d.RandomLevelList, (std::vector<int32_t>{2, 4}));
  d.RandomLevelList.clear();
  d.GenerateRandomLevels(5);
  EXPECT_EQ(d.RandomLevelList, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(PlayerDataTest, GenerateRandomLevelDrawsEachNumberOnce) {
  // The seed makes a failing run repeatable. The expectations hold for any seed, because the draws
  // are sorted before they are compared.
  Random::InitState(1234);
  PlayerData d;
  d.GenerateRandomLevels(6);
  std::vector<int32_t> drawn;
  for (int i = 0; i < 6; ++i) {
    d.GenerateRandomLevel();
    drawn.push_back(d.GetRandomLevel());
  }
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(d.RandomLevelList.empty());
  // 0 can stand for "none drawn" because the rotation numbers start at 1. The seventh draw must
  // also replace the sixth number instead of leaving it in place.
  d.GenerateRandomLevel();  // nothing left: "none drawn", not a stray value
  EXPECT_EQ(d.currentRandomLevel, 0);
}

TEST_F(PlayerDataTest, SaveDirtyWaitsThirtySecondsUnlessChanged) {
  const DateTime t0 = DateTime::FromCivil(2026, 12, 22, 12, 0, 0);
  DateTime::SetNow(t0);
  PlayerData d;
  ASSERT_TRUE(d.Save());
  // Save() stamps lastSave with t0 and writes the file. Removing the file lets its presence later
  // on tell whether SaveDirty wrote again.
  std::filesystem::remove(folder_ / "SAVE");

  DateTime::SetNow(DateTime{t0.ticks + 29 * DateTime::kTicksPerSecond});
  d.SaveDirty();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "SAVE"));
  EXPECT_EQ(d.lastSave, t0);

  // The limit is inclusive: 29 seconds after the last save nothing is written, at exactly 30 the
  // file is.
  DateTime::SetNow(DateTime{t0.ticks + 30 * DateTime::kTicksPerSecond});
  d.SaveDirty();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "SAVE"));
  EXPECT_EQ(d.lastSave, DateTime::Now());
  std::filesystem::remove(folder_ / "SAVE");

  // The clock has not moved since the last write, so 0 seconds have passed and only the dirty flag
  // can cause this save.
  d.SetLevel(8);  // a change is written by the very next check
  EXPECT_TRUE(d.dirty);
  d.SaveDirty();
  EXPECT_FALSE(d.dirty);
  std::optional<PlayerData> saved = SaveSystem::Load<PlayerData>("SAVE");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 8);
  // The copy on disk must read back as unchanged too, or a later start would begin with a change
  // still pending.
  EXPECT_FALSE(saved->dirty);
}

TEST_F(PlayerDataTest, SaveDirtyAfterTheClockWentBackSavesAndResumesTheRhythm) {
  const DateTime t0 = DateTime::FromCivil(2026, 12, 22, 12, 0, 0);
  DateTime::SetNow(t0);
  PlayerData d;
  ASSERT_TRUE(d.Save());
  std::filesystem::remove(folder_ / "SAVE");
  // One hour back makes the time since the last save -3600 seconds. A plain "at least 30" test
  // would then hold back timed saves for an hour and 30 seconds, so a negative span has to count
  // as due.
  DateTime::SetNow(DateTime{t0.ticks - 3600 * DateTime::kTicksPerSecond});
  d.SaveDirty();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "SAVE"));
  std::filesystem::remove(folder_ / "SAVE");
  // The save above stamped lastSave with the set-back time, so the span is now 0 and the usual
  // wait applies again. Without the new stamp every check would write.
  d.SaveDirty();  // saved a moment ago by the new clock
  EXPECT_FALSE(std::filesystem::exists(folder_ / "SAVE"));
}

TEST_F(PlayerDataTest, ABrokenSaveGivesANewRecordAndIsKept) {
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 7, 30, 0));
  { std::ofstream(folder_ / "SAVE") << "not a save"; }
  Log::StartCapture();
  PlayerData& d = PlayerData::Instance();
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);  // the move aside, then the upgrade of the new record
  EXPECT_TRUE(lines[0].error);
  EXPECT_EQ(d.level, 0);
  EXPECT_EQ(d.version, 2);
  // Saving the new record must not touch the file kept aside. Its name carries the pinned time,
  // 7:30:00 as T073000, so it can be compared exactly.
  ASSERT_TRUE(d.Save());
  EXPECT_EQ(Files(), (std::vector<std::string>{"SAVE", "SAVE.broken-20261222T073000"}));
  auto kept = ReadWholeFile(folder_ / "SAVE.broken-20261222T073000", 100, nullptr);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, "not a save");
}

TEST(ArrayUtil, PicksEveryIndexAndRemovesWhatItReturns) {
  Random::InitState(99);
  std::vector<int> list{10, 20, 30};
  std::vector<int> seen;
  // With three items, the chance that 200 draws miss a given one is (2/3) to the power 200,
  // practically zero, and the fixed seed keeps the outcome the same on each run.
  for (int i = 0; i < 200; ++i) seen.push_back(ArrayUtil::GetRandomItem(list));
  for (int v : list) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;
  EXPECT_EQ(list.size(), 3u);

  // The loop ends only because each call shortens the list. The sorted result shows that the value
  // returned is the one removed.
  std::vector<int> taken;
  while (!list.empty()) taken.push_back(ArrayUtil::GetAndRemoveRandomItem(list));
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{10, 20, 30}));
}

// With nothing to pick, both calls give a value-initialised item, 0 for int, and log one error
// each. A caller cannot tell that 0 from a real item by the value alone.
TEST(ArrayUtil, AnEmptyListGivesADefaultAndAnError) {
  std::vector<int> empty;
  Log::StartCapture();
  EXPECT_EQ(ArrayUtil::GetRandomItem(empty), 0);
  EXPECT_EQ(ArrayUtil::GetAndRemoveRandomItem(empty), 0);
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].error && lines[1].error);
}

}  // namespace
}  // namespace tiptoe
