// Built against the services compiled with SDKManager.isTest on: nothing leaves the game.
#include "tests/services/services_fixture.h"
#include "tests/services/tip_overlay_fixture.h"

namespace tiptoe {
namespace {

using TestModeTest = ServicesTest;

TEST_F(TestModeTest, NoSdkIsStartedAndNothingReachesTheNativeSide) {
  ASSERT_TRUE(SDKManager::isTest);
  // With a bridge in the scene, an empty native log shows that test mode held the calls back, not
  // that there was nobody to pass them on.
  MakeBridge();
  EXPECT_TRUE(ads->calls().empty());
  EXPECT_EQ(sdk->androidId, "com.parsleyhaze.coppermoths.android.no_ads");

  sdk->sendCommActEvent("active_user");
  sdk->sendGameActEvent("play");
  sdk->hideSplash();
  sdk->CloseAd();
  GameUserInfo::instance().init();  // a new player's nickname event

  EXPECT_TRUE(NativeLines().empty());
  EXPECT_TRUE(ads->calls().empty());
  // The payload is still logged.
  bool logged = false;
  for (const auto& line : LogLines()) logged = logged || line.find("active_user") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(TestModeTest, PurchaseAndRestoreCompleteInsideTheCall) {
  MakeBridge();
  int bought = 0, restored = 0;
  // No frame is stepped in this test: unlike the desktop store's answers, the continuation has run
  // by the time recharge returns.
  sdk->recharge([&] { ++bought; });
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  // Drops the record in memory, so the next read has to come from disk.
  PlayerData::ResetInstanceForTests();
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);  // saved
  sdk->restoreRecharge([&] { ++restored; });
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(NativeLines().empty());
}

TEST_F(TestModeTest, WithoutTheTipOverlayAdvertsCompleteInsideTheRequest) {
  MakeBridge();
  int reward = 0, inter = 0;
  // No showCommTip is set here, so there is no tip to wait for and the continuation runs before
  // PlayAd returns. It is also cleared, so a later success cannot grant it twice.
  EXPECT_FALSE(sdk->PlayAd(1, [&] { ++reward; }));
  EXPECT_EQ(reward, 1);
  EXPECT_FALSE(sdk->videoAction);
  EXPECT_FALSE(sdk->PlayAd(0, [&] { ++inter; }));
  EXPECT_EQ(inter, 1);
  EXPECT_FALSE(sdk->interAction);
  // Set explicitly, so that the banner result below cannot be owed to ad removal.
  PlayerData::Instance().RemoveADS = false;
  EXPECT_FALSE(sdk->PlayAd(2, nullptr));
  EXPECT_FALSE(sdk->isBannerOpen);
  // The kinds 0, 1 and 2 return false; an unknown kind such as 7 returns true and starts nothing.
  EXPECT_TRUE(sdk->PlayAd(7, nullptr));
  EXPECT_TRUE(ads->calls().empty());
  EXPECT_TRUE(NativeLines().empty());
}

TEST_F(TestModeTest, WithTheTipOverlayAdvertsCompleteWhenTheirTipHasGone) {
  struct Tip {
    std::string text;
    float delay;
    Action done;
  };
  std::vector<Tip> tips;
  // Keeps each tip and its continuation instead of showing it, so the test decides when a tip has
  // gone.
  sdk->showCommTip = [&](const std::string& text, float delay, Action done) {
    tips.push_back({text, delay, std::move(done)});
  };
  int reward = 0, inter = 0;
  EXPECT_FALSE(sdk->PlayAd(1, [&] { ++reward; }));
  EXPECT_FALSE(sdk->PlayAd(0, [&] { ++inter; }));
  EXPECT_FALSE(sdk->PlayAd(2, nullptr));
  sdk->CloseAd();
  ASSERT_EQ(tips.size(), 4u);
  EXPECT_EQ(tips[0].text, "模拟视频广告");
  EXPECT_EQ(tips[1].text, "模拟插屏广告");
  EXPECT_EQ(tips[2].text, "打开banner广告");
  EXPECT_EQ(tips[3].text, "关闭banner广告");
  for (const Tip& tip : tips) EXPECT_FLOAT_EQ(tip.delay, 0.5f);
  // The banner tips carry no continuation, since nobody waits for a banner to open or close.
  EXPECT_FALSE(tips[2].done || tips[3].done);
  EXPECT_EQ(reward + inter, 0);
  // Ending the first tip must complete the video alone; the other advert waits for its own tip.
  tips[0].done();
  EXPECT_EQ(reward, 1);
  EXPECT_EQ(inter, 0);
  tips[1].done();
  EXPECT_EQ(inter, 1);
  EXPECT_TRUE(ads->calls().empty());
}

TEST_F(TestModeTest, TheSimulatedRewardComesWhenTheOverlaysTipHasGone) {
  TipOverlayParts overlay(world);
  int reward = 0;
  EXPECT_FALSE(sdk->PlayAd(1, [&] { ++reward; }));
  // The tip appears after its 0.5 s delay, so it is up at 0.55 s. At 0.55 + 0.85 = 1.40 s it still
  // holds the reward back, and by 1.55 s it has gone and the reward is granted.
  StepSeconds(0.55f);
  EXPECT_TRUE(overlay.Showing("模拟视频广告"));
  StepSeconds(0.85f);
  EXPECT_EQ(reward, 0);
  StepSeconds(0.15f);
  EXPECT_EQ(reward, 1);
  EXPECT_FALSE(overlay.panel->activeSelf());
  EXPECT_FALSE(sdk->videoAction);
}

}  // namespace
}  // namespace tiptoe
