// Skin and chest lookups, the weighted chest draw and the short gold texts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/config/chest_config.h"
#include "game/config/random_controller_ex.h"
#include "game/config/skins_config.h"
#include "game/config/string_util.h"
#include "tests/config/test_support.h"

namespace tiptoe {
namespace {

// The pool keeps the order of the skins list, and a pool without skins gives an empty list.
TEST(SkinsConfig, PoolListsAreFreshCopies) {
  SkinsConfig skins;
  skins.skins = {{SkinType::CHEST_SKIN, 5}, {SkinType::LUCY_SKIN, 6}, {SkinType::CHEST_SKIN, 7}};
  std::vector<SkinData> pool = skins.GetSkinDatas(SkinType::CHEST_SKIN);
  ASSERT_EQ(pool, (std::vector<SkinData>{{SkinType::CHEST_SKIN, 5}, {SkinType::CHEST_SKIN, 7}}));
  // Changing the returned list must leave the config alone: the next call still finds both chest
  // skins.
  pool.erase(pool.begin());
  EXPECT_EQ(skins.GetSkinDatas(SkinType::CHEST_SKIN).size(), 2u);
  EXPECT_TRUE(skins.GetSkinDatas(SkinType::DISCOUNT_SKIN1).empty());
}

TEST(SkinsConfig, PriceRowIdCountsPoolsFromOne) {
  SkinsConfig skins;
  // Two rows share id 2, and the first one read wins: the cost stays 5000 and 2500, not 1 and 1.
  skins.SerializeObject(
      test::MakeSheet("Prices", {{"id", "原价", "折扣价格"}, {"2", "5000", "2500"}, {"2", "1", "1"}}));
  EXPECT_EQ(skins.GetSkinCost(SkinType::DISCOUNT_SKIN2), (SkinCost{SkinType::DISCOUNT_SKIN2, 5000, 2500}));
  // A pool without a price row gets a default SkinCost.
  EXPECT_EQ(skins.GetSkinCost(SkinType::DISCOUNT_SKIN1), SkinCost{});
}

// How often each id wins `draws` seeded draws among the candidates.
std::map<int, int> Wins(const std::vector<int>& ids, const std::vector<int>& weights, int draws) {
  // Reseeding on each call makes the counts repeatable, whichever calls ran before.
  Random::InitState(1234);
  std::map<int, int> wins;
  for (int i = 0; i < draws; ++i) {
    const std::vector<int> winner = RandomControllerEx(ids, weights).GetDatas(1);
    // A draw that gives no winner is not counted, so it shows as a total below `draws`.
    if (winner.size() == 1) ++wins[winner[0]];
  }
  return wins;
}

TEST(RandomControllerEx, HigherWeightWinsMoreThanItsShare) {
  // Scores are r × weight with r uniform in 1..99: weight 2 against 1 wins about 3 in 4.
  auto wins = Wins({7, 8}, {2, 1}, 10000);
  // A draw in plain proportion to the weights would give 2/3, which lies outside the tolerance.
  EXPECT_NEAR(wins[7] / 10000.0, 0.75, 0.02);
  wins = Wins({7, 8}, {10, 1}, 10000);
  // With weights a >= b the heavier wins about 1 - b / (2a): 1 - 1/20 = 0.95 here, where a
  // proportional share would be 10/11, about 0.91.
  EXPECT_NEAR(wins[7] / 10000.0, 0.95, 0.015);
  wins = Wins({7, 8}, {5, 5}, 10000);
  EXPECT_NEAR(wins[7] / 10000.0, 0.5, 0.03);
  // Weight 0 always scores 0, while weight 1 scores at least 1, so id 8 must win every draw.
  wins = Wins({7, 8}, {0, 1}, 1000);
  EXPECT_EQ(wins[8], 1000);
  wins = Wins({9}, {0}, 100);
  EXPECT_EQ(wins[9], 100);  // a single candidate always wins, whatever its weight
}

TEST(RandomControllerEx, GivesTheBestFirstAndAtMostAllCandidates) {
  Random::InitState(5);
  // The order does not depend on the seed: id 2 scores at least 1000, id 1 between 1 and 99, and
  // id 3 scores 0. Asking for five of three candidates gives just the three.
  const std::vector<int> order =
      RandomControllerEx(std::vector<int>{1, 2, 3}, std::vector<int>{1, 1000, 0}).GetDatas(5);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(RandomControllerEx(std::vector<int>{1}, std::vector<int>{1}).GetDatas(0).empty());
  EXPECT_TRUE(RandomControllerEx(std::vector<int>{}, std::vector<int>{}).GetDatas(1).empty());
  // Huge weights do not overflow the score.
  const auto big = RandomControllerEx(std::vector<int>{1, 2}, std::vector<int>{INT32_MAX, 1}).GetDatas(1);
  // Id 1 scores at least 2147483647 against at most 99. Wrapped to 32 bits, r = 2 would turn its
  // score into -2 and it would lose.
  EXPECT_EQ(big, std::vector<int>{1});
}

TEST(RandomControllerEx, RefusesMissingOrUnequalLists) {
  Log::StartCapture();
  RandomControllerEx missing(std::nullopt, std::vector<int>{1});
  RandomControllerEx unequal(std::vector<int>{1, 2}, std::vector<int>{1});
  // Capture ends before the assertions, since a failed ASSERT leaves the test at once and would
  // leave it running.
  const auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_EQ(lines[0].text, "datas or widgets is null");
  EXPECT_EQ(lines[1].text, "must has same count");
  // A refused controller holds no candidates, and drawing from it gives an empty list instead of
  // failing.
  EXPECT_TRUE(missing.datas().empty());
  EXPECT_TRUE(unequal.datas().empty());
  EXPECT_TRUE(unequal.GetDatas(1).empty());
}

TEST(RandomControllerEx, SortByValueGivesHighestFirst) {
  const std::map<int, int> values = {{1, 5}, {2, 9}, {3, 1}};
  EXPECT_EQ(RandomControllerEx::SortByValue(&values), (std::vector<std::pair<int, int>>{{2, 9}, {1, 5}, {3, 1}}));
  EXPECT_TRUE(RandomControllerEx::SortByValue(nullptr).empty());
}

// Seven rows of equal weight, with id, reward type, item and weight in that order. Row 2 is the
// skin, rows 3 to 5 hold items that must be unlocked, and rows 1, 6 and 7 need nothing, even
// though row 7 has a type beyond the run of the others.
ChestConfig Chest() {
  ChestConfig chest;
  chest.SerializeObject(test::MakeSheet("Chest", {{"id", "抽奖类型", "抽奖道具", "权重"},
                                                  {"1", "0", "200", "10"},
                                                  {"2", "1", "1", "10"},
                                                  {"3", "2", "1", "10"},
                                                  {"4", "3", "1", "10"},
                                                  {"5", "4", "1", "10"},
                                                  {"6", "5", "0", "10"},
                                                  {"7", "9", "0", "10"}}));
  return chest;
}

// Gathers the ids seen in 2000 seeded draws. With at most seven rows of equal weight, an admitted
// row has practically no chance of staying unseen, so the set shows both which rows are admitted
// and which are kept out.
std::set<int> DrawnIds(const std::function<ChestData()>& draw) {
  Random::InitState(99);
  std::set<int> ids;
  for (int i = 0; i < 2000; ++i) ids.insert(draw().id);
  return ids;
}

TEST(ChestConfig, DrawsOnlyAdmittedRows) {
  const ChestConfig chest = Chest();
  const auto nothingUnlocked = [](ItemType) { return false; };
  const auto potionUnlocked = [](ItemType item) { return item == ItemType::STEALTH_POTION; };
  EXPECT_EQ(DrawnIds([&] { return chest.GetRandomNoSkin(nothingUnlocked); }), (std::set<int>{1, 6, 7}));
  EXPECT_EQ(DrawnIds([&] { return chest.GetRandomAll(nothingUnlocked); }), (std::set<int>{1, 2, 6, 7}));
  // Unlocking the potion adds row 4 alone; the skin in row 2 stays out, because this draw excludes
  // skins whatever is unlocked.
  EXPECT_EQ(DrawnIds([&] { return chest.GetRandomNoSkin(potionUnlocked); }), (std::set<int>{1, 4, 6, 7}));
  EXPECT_EQ(DrawnIds([&] { return chest.GetRandomAll([](ItemType) { return true; }); }),
            (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(chest.GetDataById(3), (ChestData{3, ChestRewardType::GUN, 1, 10}));
  // An unknown id gives a default ChestData, not an error.
  EXPECT_EQ(chest.GetDataById(42), ChestData{});
}

TEST(ChestConfig, ADrawWithoutCandidatesGivesNothingToWin) {
  ChestConfig onlySkins;
  // The unlock check below admits everything, so it is the skin exclusion alone that empties the
  // candidates.
  onlySkins.chestDatas = {{1, ChestRewardType::SKIN, 1, 5}};
  Log::StartCapture();
  const ChestData drawn = onlySkins.GetRandomNoSkin([](ItemType) { return true; });
  const auto lines = Log::StopCapture();
  EXPECT_EQ(drawn, ChestData{});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  // A negative weight is refused while the sheet is read, before any draw could use it.
  EXPECT_THROW(ChestConfig().SerializeObject(
                   test::MakeSheet("Chest", {{"id", "抽奖类型", "抽奖道具", "权重"}, {"1", "0", "5", "-1"}})),
               SheetError);
}

// A unit is used only above a hundred of it: 100000 stays whole and 100001 becomes 100K, while
// 100000000 is exactly a hundred million and so still counts in K. Negative amounts are never
// shortened.
TEST(StringUtil, ShortensFromAHundredAndOneUnits) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0"},
      {999, "999"},
      {100000, "100000"},
      {100001, "100K"},
      {123456, "123K"},
      {100000000, "100000K"},
      {123456789, "123M"},
      {150 * StringUtil::TRILLION, "150T"},
      {INT64_MAX, "9223372T"},
      {-5, "-5"},
      {-123456789, "-123456789"},
  };
  for (const auto& [gold, text] : cases) EXPECT_EQ(StringUtil::GetGoldString(gold), text) << gold;
}

}  // namespace
}  // namespace tiptoe
