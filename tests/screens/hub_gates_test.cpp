// The hub's advert gates: when an advert is asked for, and when the continuation runs.
#include <ostream>

#include "tests/screens/hub_fixture.h"

namespace tiptoe {
namespace {

// Checks that a continuation handed to an advert gate runs exactly once: at once when no advert is
// due, else when the advert completes. A table of cases drives both gates through the same steps,
// and the single tests cover an empty continuation, a scene without a manager, and the gold, next
// and retry handlers built around adverts. The network only counts requests, so an advert stays
// open until the test calls a success callback on sdk.
struct GateCase {
  const char* name;
  bool quick;  // the interstitial gate, else the rewarded one
  bool removeAds;
  int level;
  bool advert;  // an advert is requested (else the continuation runs at once)
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HubGates : public HubTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HubGates, AdvertOrContinuationAtOnce) {
  const GateCase& c = GetParam();
  PlayerData::Instance().RemoveADS = c.removeAds;
  level = c.level;
  int ran = 0;
  // The counter is static and carries over between tests, so only its growth is compared.
  const int timesBefore = UIManager::ViewADTimes;

  if (c.quick) {
    hub->ViewQuickADS([&] { ++ran; });
  } else {
    hub->ViewFullADS([&] { ++ran; });
  }

  // The quick gate counts each call, even one that shows nothing: QuickOnLevel1 adds 1 here with
  // no interstitial.
  EXPECT_EQ(UIManager::ViewADTimes, timesBefore + (c.quick ? 1 : 0));
  EXPECT_EQ(ran, c.advert ? 0 : 1);
  EXPECT_EQ(InterstitialsShown(), c.advert && c.quick ? 1 : 0);
  EXPECT_EQ(RewardedShown(), c.advert && !c.quick ? 1 : 0);
  // The advert, when there is one, completes: the continuation runs then, once.
  c.quick ? sdk->playInterAdSuccess() : sdk->playVideoAdSuccess();
  // Late or repeated answers of either kind must not run the continuation a second time.
  sdk->playInterAdSuccess();
  sdk->playVideoAdSuccess();
  EXPECT_EQ(ran, 1);
}

// Levels 2 and 3 mark the edge for the interstitial; the rewarded gate ignores the level. The
// ad-removal cases use level 7, where the interstitial would otherwise be due.
INSTANTIATE_TEST_SUITE_P(Cases, HubGates,
                         ::testing::Values(GateCase{"QuickAfterAdRemoval", true, true, 7, false},
                                           GateCase{"FullAfterAdRemoval", false, true, 7, false},
                                           GateCase{"QuickOnLevel1", true, false, 1, false},
                                           GateCase{"QuickOnLevel2", true, false, 2, false},
                                           GateCase{"QuickOnLevel3", true, false, 3, true},
                                           GateCase{"FullOnLevel1", false, false, 1, true},
                                           GateCase{"FullOnLevel2", false, false, 2, true},
                                           GateCase{"FullOnLevel9", false, false, 9, true}),
                         [](const ::testing::TestParamInfo<GateCase>& param) { return std::string(param.param.name); });

TEST_F(HubTest, QuickGateWithoutContinuationStillRequestsTheInterstitial) {
  level = 3;
  const int timesBefore = UIManager::ViewADTimes;
  hub->ViewQuickADS(nullptr);
  EXPECT_EQ(InterstitialsShown(), 1);
  sdk->playInterAdSuccess();  // nothing to run, and nothing breaks
  hub->ViewQuickADS(nullptr);
  EXPECT_EQ(UIManager::ViewADTimes, timesBefore + 2);
}

TEST_F(HubTest, WithoutAManagerNoLevelIsPlayedAndTheQuickGateShowsNothing) {
  // The flow's level stays at 5, high enough for an interstitial, so only the missing manager can
  // hold it back.
  WithoutManager();
  int ran = 0;
  hub->ViewQuickADS([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(InterstitialsShown(), 0);
}

TEST_F(HubTest, AdvertGoldIsAddedOnlyWhenTheVideoGrantsIt) {
  PlayerData& record = PlayerData::Instance();
  const int64_t before = record.gold;
  hub->OnGoldADSClick();
  EXPECT_EQ(record.gold, before);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record.gold, before + 500);  // the common table's advert gold
}

TEST_F(HubTest, NextWithoutAdvertLeavesAtOnceAlsoWithoutAdRemoval) {
  hub->OnViewADSToNext(false);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
  EXPECT_EQ(InterstitialsShown(), 0);

  hub->OnViewADSToNext(true);
  EXPECT_EQ(InterstitialsShown(), 1);
  // While the advert is open the journal still holds just the first "next".
  EXPECT_EQ(calls.size(), 1u);
  sdk->playInterAdSuccess();
  EXPECT_EQ(calls, (std::vector<std::string>{"next", "next"}));
}

TEST_F(HubTest, RetryWithAdvertReloadsAfterTheInterstitial) {
  hub->OnADRetryButtonClick();
  // Stops the test here, since front() on an empty vector is undefined.
  ASSERT_FALSE(EventNames().empty());
  EXPECT_EQ(EventNames().front(), "retry");
  EXPECT_TRUE(calls.empty());
  sdk->playInterAdSuccess();
  EXPECT_EQ(calls, std::vector<std::string>{"reset"});
}

}  // namespace
}  // namespace tiptoe
