// Built against the services compiled with SDKManager.isTest on: nothing leaves the game.
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using TestModeTest = ServicesTest;

TEST_F(TestModeTest, NoSdkIsStartedAndNothingReachesTheNativeSide) {
  ASSERT_TRUE(SDKManager::isTest);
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
  sdk->recharge([&] { ++bought; });
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  PlayerData::ResetInstanceForTests();
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);  // saved
  sdk->restoreRecharge([&] { ++restored; });
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(NativeLines().empty());
}

}  // namespace
}  // namespace tiptoe
