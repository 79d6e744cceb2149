#include "game/services/sdk_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/progress/player_data.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/qb_framework_bridge.h"

#ifndef TIPTOE_SDK_TEST
#error "TIPTOE_SDK_TEST must be defined by the build (0 or 1)"
#endif

namespace tiptoe {

const bool SDKManager::isTest = TIPTOE_SDK_TEST != 0;

namespace {

// The key is 8 lower-case hexadecimal characters; anything else is a broken setting.
std::optional<std::string> AdAppKey() {
  const std::string key = PlayerPrefs::GetString(SDKManager::AD_APP_KEY_SETTING);
  if (key.empty()) {
    Log::Error(std::string("SDKManager: setting ") + SDKManager::AD_APP_KEY_SETTING +
               " (the ad mediation application key) is not set; adverts stay off");
    return std::nullopt;
  }
  bool valid = key.size() == 8;
  for (char c : key) valid = valid && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  if (!valid) {
    Log::Error(std::string("SDKManager: setting ") + SDKManager::AD_APP_KEY_SETTING + " \"" + key +
               "\" is not 8 lower-case hexadecimal characters; adverts stay off");
    return std::nullopt;
  }
  return key;
}

}  // namespace

SDKManager& SDKManager::instance() {
  if (!_instance) _instance = std::make_unique<SDKManager>(std::make_unique<DesktopAdNetwork>());
  return *_instance;
}

SDKManager& SDKManager::ReplaceInstanceForTests(std::unique_ptr<AdNetwork> network) {
  _instance.reset();
  _instance = std::make_unique<SDKManager>(std::move(network));
  return *_instance;
}

void SDKManager::ResetInstanceForTests() { _instance.reset(); }

SDKManager::SDKManager(std::unique_ptr<AdNetwork> network) : network_(std::move(network)) {
  iosId = "com.tallowen.brindlecove.com.no_ads";
  iosPrice = 3.99f;
  iosUnit = "USD";
  androidId = "com.parsleyhaze.coppermoths.android.no_ads";
  androidPrice = "3.99";
  androidUnit = "USD";
  if (isTest) return;
  StartAdNetwork();
}

SDKManager::~SDKManager() = default;

void SDKManager::StartAdNetwork() {
  Log::Info("SDKManager: starting the ad mediation SDK");
  const std::optional<std::string> appKey = AdAppKey();
  if (!appKey) return;
  network_->init(*appKey, {AdUnit::REWARDED_VIDEO, AdUnit::INTERSTITIAL, AdUnit::BANNER});
  network_->shouldTrackNetworkState(true);
  network_->validateIntegration();
  network_->setAdaptersDebug(true);
  createAndLoadInterstitial();

  network_->onBannerAdLoaded.Subscribe(this, &SDKManager::onBannerAdLoaded);
  network_->onBannerAdLoadFailed.Subscribe(this, &SDKManager::onBannerAdLoadFailed);
  network_->onBannerAdClicked.Subscribe(this, &SDKManager::onBannerAdClicked);
  network_->onBannerAdScreenPresented.Subscribe(this, &SDKManager::onBannerAdScreenPresented);
  network_->onBannerAdScreenDismissed.Subscribe(this, &SDKManager::onBannerAdScreenDismissed);
  network_->onBannerAdLeftApplication.Subscribe(this, &SDKManager::onBannerAdLeftApplication);
  Log::Info("SDKManager: loading the banner (standard size, bottom)");
  network_->loadBanner(BannerSize::BANNER, BannerPosition::BOTTOM);
}

void SDKManager::RunOnce(Action& slot) {
  if (!slot) return;
  // Taken out first: the continuation may store a new one of its kind, which must survive.
  Action action = std::move(slot);
  slot = nullptr;
  action();
}

// --- adverts ---------------------------------------------------------------------------------

void SDKManager::CloseAd() {
  Log::Info("SDKManager: CloseAd");
  if (isTest) return;  // the simulated banner has nothing to close
  isBannerOpen = false;
  network_->destroyBanner();
}

void SDKManager::hideSplash() {
  if (isTest) return;
  QBFrameworkBridge::instance().hideSplash();
}

void SDKManager::showVideo(int type) {
  QBFrameworkBridge::instance().addWindowVideo(0, type == 0 ? 80.0f : 0.0f, 0.7f);
}

void SDKManager::closeVideo() { QBFrameworkBridge::instance().removeWindowVideo(); }

void SDKManager::createAndLoadInterstitial() {
  Log::Info("SDKManager: loading an interstitial");
  network_->loadInterstitial();
}

void SDKManager::OnApplicationPause(bool isPaused) {
  if (!isTest) network_->onApplicationPause(isPaused);
}

void SDKManager::playVideoAdSuccess() { RunOnce(videoAction); }
void SDKManager::playInterAdSuccess() { RunOnce(interAction); }

void SDKManager::onBannerAdLoaded() {
  Log::Info("SDKManager: banner loaded");
  if (isBannerOpen)
    network_->displayBanner();
  else
    network_->hideBanner();
}

void SDKManager::onBannerAdLoadFailed(const AdError& error) {
  Log::Info("SDKManager: banner load failed: " + std::to_string(error.code) + " " + error.description);
}
void SDKManager::onBannerAdClicked() { Log::Info("SDKManager: banner clicked"); }
void SDKManager::onBannerAdScreenPresented() { Log::Info("SDKManager: banner screen presented"); }
void SDKManager::onBannerAdScreenDismissed() { Log::Info("SDKManager: banner screen dismissed"); }
void SDKManager::onBannerAdLeftApplication() { Log::Info("SDKManager: banner left the application"); }

// --- purchases -------------------------------------------------------------------------------

void SDKManager::recharge(Action action) {
  rechargeAction = std::move(action);
  if (isTest) {
    rechargeSuccess();
    return;
  }
  QBFrameworkBridge::instance().purchase(androidId, androidPrice, 0, androidUnit);
}

void SDKManager::rechargeSuccess() {
  PlayerData& record = PlayerData::Instance();
  record.RemoveADS = true;
  record.Save();
  sendPayEvent("paySuccess");
  RunOnce(rechargeAction);
}

void SDKManager::restoreRecharge(Action action) {
  restoreRechargeAction = std::move(action);
  // Outside test mode a restore is only ever reported by the native SDK on its own initiative.
  if (isTest) restoreRechargeSuccess();
}

void SDKManager::restoreRechargeSuccess() {
  PlayerData& record = PlayerData::Instance();
  record.RemoveADS = true;
  record.Save();
  sendPayEvent("restoreSuccess");
  RunOnce(restoreRechargeAction);
}

void SDKManager::restoreRechargeFail() { restoreRechargeAction = nullptr; }

}  // namespace tiptoe
