/*
 * Drives SDKManager against a DesktopAdNetwork that records its calls as text, and compares that
 * record with what the service should have asked for. The fixture has already built the service,
 * so start-up calls are in the record before a test begins; tests about creation reset or replace
 * the instance themselves. Later tests raise network events or call the service and look at the
 * newest entry. Window videos and the splash go to the native class instead and are read back from
 * its log file.
 */
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using SDKManagerTest = ServicesTest;

// The full start-up record in order. The last entry is a reaction rather than a request: the
// banner loads during loadBanner while isBannerOpen is still false, so the service hides it.
const std::vector<std::string> kStartUp = {
    "init 9e2c0fa6 REWARDED_VIDEO,INTERSTITIAL,BANNER",
    "shouldTrackNetworkState true",
    "validateIntegration",
    "setAdaptersDebug true",
    "loadInterstitial",
    "loadBanner BANNER BOTTOM",
    "hideBanner",  // the instant network's banner arrives at once, not yet wanted
};

// Copies the record into a vector so that it can be compared with kStartUp and stays fixed if the
// network is called again.
std::vector<std::string> Calls(const DesktopAdNetwork& network) {
  return {network.calls().begin(), network.calls().end()};
}

TEST_F(SDKManagerTest, CreationStartsTheAdNetworkOnceInOrder) {
  ASSERT_FALSE(SDKManager::isTest);
  EXPECT_EQ(Calls(*ads), kStartUp);
  EXPECT_EQ(sdk->androidId, "com.parsleyhaze.coppermoths.android.no_ads");
  EXPECT_EQ(sdk->androidPrice, "3.99");
  EXPECT_EQ(sdk->androidUnit, "USD");
  EXPECT_EQ(sdk->iosId, "com.tallowen.brindlecove.com.no_ads");
  EXPECT_FLOAT_EQ(sdk->iosPrice, 3.99f);
  EXPECT_EQ(sdk->iosUnit, "USD");

  // Every scene touches the service again.
  for (int scene = 0; scene < 3; ++scene) SDKManager::instance().init();
  // Repeated init calls must neither replace the service nor add to the record, or each scene
  // would load adverts again.
  EXPECT_EQ(&SDKManager::instance(), sdk);
  EXPECT_EQ(Calls(*ads), kStartUp);
}

TEST_F(SDKManagerTest, TheFirstUseCreatesTheService) {
  // From here the fixture's sdk and ads still point at the previous service, so the test works
  // through the new instance only.
  SDKManager::ResetInstanceForTests();
  SDKManager& created = SDKManager::instance();
  EXPECT_EQ(&created, &SDKManager::instance());
  auto* network = dynamic_cast<DesktopAdNetwork*>(&created.adNetwork());
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(Calls(*network), kStartUp);
}

TEST_F(SDKManagerTest, AnInstalledNetworkIsStartedOnlyByTheFirstUse) {
  SDKManager::ResetInstanceForTests();
  auto network = std::make_unique<DesktopAdNetwork>(AdFill::nofill);
  DesktopAdNetwork* installed = network.get();
  SDKManager::Install(std::move(network));
  // Install merely hands the network over; the init call is made when instance() first builds the
  // service around it.
  EXPECT_TRUE(installed->calls().empty());
  EXPECT_EQ(&SDKManager::instance().adNetwork(), installed);
  EXPECT_EQ(installed->calls().front(), kStartUp.front());
  // Once the service runs, a later network changes nothing.
  SDKManager::Install(std::make_unique<DesktopAdNetwork>(AdFill::fill));
  EXPECT_EQ(&SDKManager::instance().adNetwork(), installed);
}

TEST_F(SDKManagerTest, AMissingOrBrokenApplicationKeyKeepsAdvertsOff) {
  // In turn: empty, upper case, seven digits, nine digits, and a letter outside hexadecimal. The
  // keys that work in these tests are eight lower-case hexadecimal digits.
  for (const char* key : {"", "9E2C0FA6", "9e2c0fa", "9e2c0fa6a", "9e2c0fg6"}) {
    PlayerPrefs::SetString(SDKManager::AD_APP_KEY_SETTING, key);
    // Capture starts before the service is built, because the key is judged and the error logged
    // during the replacement.
    Log::StartCapture();
    auto network = std::make_unique<DesktopAdNetwork>();
    // Ownership moves into the service below, so the plain pointer is taken first to keep the
    // record readable.
    DesktopAdNetwork* raw = network.get();
    SDKManager::ReplaceInstanceForTests(std::move(network));
    EXPECT_TRUE(raw->calls().empty()) << key;
    EXPECT_TRUE(HasErrorContaining(SDKManager::AD_APP_KEY_SETTING)) << key;
  }
  // A key that is absent altogether must keep the network silent just as a malformed one does.
  PlayerPrefs::DeleteKey(SDKManager::AD_APP_KEY_SETTING);
  auto network = std::make_unique<DesktopAdNetwork>();
  DesktopAdNetwork* raw = network.get();
  SDKManager::ReplaceInstanceForTests(std::move(network));
  EXPECT_TRUE(raw->calls().empty());
}

TEST_F(SDKManagerTest, TheApplicationKeyComesFromTheSetting) {
  PlayerPrefs::SetString(SDKManager::AD_APP_KEY_SETTING, "0123abcd");
  auto network = std::make_unique<DesktopAdNetwork>();
  DesktopAdNetwork* raw = network.get();
  SDKManager::ReplaceInstanceForTests(std::move(network));
  ASSERT_FALSE(raw->calls().empty());
  EXPECT_EQ(raw->calls().front(), "init 0123abcd REWARDED_VIDEO,INTERSTITIAL,BANNER");
}

TEST_F(SDKManagerTest, ALoadedBannerIsShownOnlyWhenWanted) {
  // Raising the event by hand plays the part of a banner that finishes loading later.
  ads->onBannerAdLoaded.Raise();
  EXPECT_EQ(ads->calls().back(), "hideBanner");
  sdk->isBannerOpen = true;
  ads->onBannerAdLoaded.Raise();
  EXPECT_EQ(ads->calls().back(), "displayBanner");
  EXPECT_TRUE(ads->bannerShown());
}

TEST_F(SDKManagerTest, CloseAdDestroysTheBanner) {
  sdk->isBannerOpen = true;
  // Shown directly on the network, so that the check after CloseAd sees a real change from shown
  // to hidden.
  ads->displayBanner();
  sdk->CloseAd();
  EXPECT_EQ(ads->calls().back(), "destroyBanner");
  EXPECT_FALSE(sdk->isBannerOpen);
  EXPECT_FALSE(ads->bannerShown());
  // A banner loading late after the close stays hidden.
  ads->onBannerAdLoaded.Raise();
  EXPECT_FALSE(ads->bannerShown());
}

TEST_F(SDKManagerTest, HideSplashAndWindowVideosReachTheNativeClass) {
  MakeBridge();
  sdk->hideSplash();
  sdk->showVideo(0);
  sdk->showVideo(1);
  sdk->closeVideo();
  const auto lines = NativeLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["method"], "hideSplash");
  EXPECT_TRUE(lines[0]["args"].empty());
  EXPECT_EQ(lines[1]["method"], "QB_addWindowVideo");
  // The dumped text pins the argument order and the number format too. Video 0 sends 80.0 as its
  // second value and video 1 sends 0.0; the rest is equal.
  EXPECT_EQ(lines[1]["args"].dump(), "[0.0,80.0,0.7]");
  EXPECT_EQ(lines[2]["args"].dump(), "[0.0,0.0,0.7]");
  EXPECT_EQ(lines[3]["method"], "QB_removeWindowVideo");
}

TEST_F(SDKManagerTest, PauseIsForwardedToTheNetwork) {
  sdk->OnApplicationPause(true);
  EXPECT_EQ(ads->calls().back(), "onApplicationPause true");
}

TEST_F(SDKManagerTest, AContinuationMayStoreTheNextOneOfItsKind) {
  int runs = 0;
  sdk->videoAction = [&] {
    ++runs;
    // This assignment happens while the outer continuation is running. The service must therefore
    // empty the slot before the call: clearing it afterwards would drop the new one. The count
    // goes to 1, then 1 + 10 = 11, then stays.
    sdk->videoAction = [&] { runs += 10; };
  };
  sdk->playVideoAdSuccess();
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(sdk->videoAction);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(sdk->videoAction);
  sdk->playVideoAdSuccess();  // nothing pending: nothing happens
  EXPECT_EQ(runs, 11);
}

}  // namespace
}  // namespace tiptoe
