// The advert side of SDKManager: the ad network's start-up, PlayAd and the network's answers.
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/progress/player_data.h"
#include "game/services/comm_not_destroy.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// The key is 8 lower-case hexadecimal characters; anything else is a broken setting.
std::optional<std::string> AdAppKey() {
  const std::string key = PlayerPrefs::GetString(SDKManager::AD_APP_KEY_SETTING);
  if (key.empty()) {
    Log::Error(std::string("SDKManager: setting ") + SDKManager::AD_APP_KEY_SETTING +
               " (the ad mediation application key) is not set; adverts stay off");
    return std::nullopt;
  }
  // Length and alphabet must both hold: "ab12" fails on its length, "ABCD1234" on its upper-case
  // letters.
  bool valid = key.size() == 8;
  for (char c : key) valid = valid && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  if (!valid) {
    Log::Error(std::string("SDKManager: setting ") + SDKManager::AD_APP_KEY_SETTING + " \"" + key +
               "\" is not 8 lower-case hexadecimal characters; adverts stay off");
    return std::nullopt;
  }
  return key;
}

// Consecutive failed loads are counted up to this; the delay stops growing long before.
constexpr int32_t kMaxCountedFailures = 1000;
constexpr int kSecondsPerFailure = 3;
// In seconds; reached at the tenth failure in a row, 10 * 3 = 30.
constexpr int kLongestReloadDelay = 30;
// The tips of test mode show after this.
constexpr float kTipDelay = 0.5f;

}  // namespace

// Without a valid key this returns before init, so no event is subscribed to and nothing is
// loaded. Interstitial and banner handlers are subscribed before the first load of their kind, so
// that a network answering inside the load call is still heard. Keep that order when adding
// events.
void SDKManager::StartAdNetwork() {
  Log::Info("SDKManager: starting the ad mediation SDK");
  const std::optional<std::string> appKey = AdAppKey();
  if (!appKey) return;
  AdNetwork& n = *network_;
  n.init(*appKey, {AdUnit::REWARDED_VIDEO, AdUnit::INTERSTITIAL, AdUnit::BANNER});
  n.shouldTrackNetworkState(true);
  n.validateIntegration();
  n.setAdaptersDebug(true);

  n.onRewardedVideoAdOpened.Subscribe(this, &SDKManager::onRewardedVideoAdOpened);
  n.onRewardedVideoAdClosed.Subscribe(this, &SDKManager::onRewardedVideoAdClosed);
  n.onRewardedVideoAvailabilityChanged.Subscribe(this, &SDKManager::onRewardedVideoAvailabilityChanged);
  n.onRewardedVideoAdStarted.Subscribe(this, &SDKManager::onRewardedVideoAdStarted);
  n.onRewardedVideoAdEnded.Subscribe(this, &SDKManager::onRewardedVideoAdEnded);
  n.onRewardedVideoAdRewarded.Subscribe(this, &SDKManager::onRewardedVideoAdRewarded);
  n.onRewardedVideoAdShowFailed.Subscribe(this, &SDKManager::onRewardedVideoAdShowFailed);
  n.onRewardedVideoAdClicked.Subscribe(this, &SDKManager::onRewardedVideoAdClicked);

  n.onInterstitialAdLoadFailed.Subscribe(this, &SDKManager::onInterstitialAdLoadFailed);
  n.onInterstitialAdShowFailed.Subscribe(this, &SDKManager::onInterstitialAdShowFailed);
  n.onInterstitialAdClosed.Subscribe(this, &SDKManager::onInterstitialAdClosed);
  n.onInterstitialAdReady.Subscribe(this, &SDKManager::onInterstitialAdReady);
  createAndLoadInterstitial();

  n.onBannerAdLoaded.Subscribe(this, &SDKManager::onBannerAdLoaded);
  n.onBannerAdLoadFailed.Subscribe(this, &SDKManager::onBannerAdLoadFailed);
  n.onBannerAdClicked.Subscribe(this, &SDKManager::onBannerAdClicked);
  n.onBannerAdScreenPresented.Subscribe(this, &SDKManager::onBannerAdScreenPresented);
  n.onBannerAdScreenDismissed.Subscribe(this, &SDKManager::onBannerAdScreenDismissed);
  n.onBannerAdLeftApplication.Subscribe(this, &SDKManager::onBannerAdLeftApplication);
  Log::Info("SDKManager: loading the banner (standard size, bottom)");
  // Loads the banner ahead of any request: isBannerOpen is still false at start-up, so
  // onBannerAdLoaded hides it until PlayAd(2) asks for it.
  n.loadBanner(BannerSize::BANNER, BannerPosition::BOTTOM);
}

bool SDKManager::HasTipOverlay() const { return showCommTip || Comm_NotDestroy::instance; }

// The installed hook wins over the scene overlay. With neither, the tip is skipped and `done` is
// dropped without running, which is why PlayAd checks HasTipOverlay before it hands over a
// continuation.
void SDKManager::ShowTip(const std::string& tip, Action done) {
  if (showCommTip)
    showCommTip(tip, kTipDelay, std::move(done));
  else if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip(tip, kTipDelay, std::move(done));
}

// --- requests ----------------------------------------------------------------------------------

bool SDKManager::PlayAd(int type, Action action) {
  // Rewarded and interstitial requests store their continuation before anything else, since the
  // simulated and the real path both finish by running the slot. A new request replaces a pending
  // continuation of its own kind, which then never runs; the other kind is untouched. In test mode
  // the result is false although the continuation still runs, so false does not mean that the
  // advert failed.
  switch (type) {
    case 2:
      Log::Info("SDKManager: banner requested");
      if (isTest) {
        ShowTip("打开banner广告", nullptr);
        return false;
      }
      // Once ad removal is bought, nothing is sent or loaded and isBannerOpen keeps its value.
      if (PlayerData::Instance().RemoveADS) return false;
      sendRealizaEvent("ban_ad");
      // Set before the load: a network that reports the banner loaded inside loadBanner would
      // otherwise find the flag false and hide it.
      isBannerOpen = true;
      network_->loadBanner(BannerSize::BANNER, BannerPosition::BOTTOM);
      network_->displayBanner();
      return true;
    case 1:
      videoAction = std::move(action);
      Log::Info("SDKManager: rewarded video requested");
      if (isTest) {
        if (HasTipOverlay())
          ShowTip("模拟视频广告", [this] { playVideoAdSuccess(); });
        else
          playVideoAdSuccess();
        return false;
      }
      // The network comes first and the native video steps in when it has nothing ready. Both ways
      // return true, and the event name tells them apart: rev_ad for the network, cross_ad_reward
      // for the native side.
      if (network_->isRewardedVideoAvailable()) {
        sendRealizaEvent("rev_ad");
        network_->showRewardedVideo();
      } else {
        QBFrameworkBridge::instance().playFullScreenVideo(1);
        sendRealizaEvent("cross_ad_reward");
      }
      return true;
    case 0:
      interAction = std::move(action);
      Log::Info("SDKManager: interstitial requested");
      if (isTest) {
        if (HasTipOverlay())
          ShowTip("模拟插屏广告", [this] { playInterAdSuccess(); });
        else
          playInterAdSuccess();
        return false;
      }
      if (network_->isInterstitialReady()) {
        network_->showInterstitial();
        sendRealizaEvent("int_ad");
      } else {
        // The bridge numbers its videos differently: an interstitial is 0 in PlayAd but 2 here,
        // while a rewarded video is 1 in both.
        QBFrameworkBridge::instance().playFullScreenVideo(2);
        sendRealizaEvent("cross_ad_inter");
      }
      return true;
    // An unknown code stores nothing, so its continuation is discarded without running.
    default:
      return true;
  }
}

void SDKManager::CloseAd() {
  Log::Info("SDKManager: CloseAd");
  if (isTest) {
    ShowTip("关闭banner广告", nullptr);
    return;
  }
  // Cleared before the banner goes, so that a load still under way ends in hideBanner instead of
  // bringing the banner back. A later PlayAd(2) loads a new one.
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

void SDKManager::OnApplicationPause(bool isPaused) {
  if (!isTest) network_->onApplicationPause(isPaused);
}

// Safe to repeat: the first call empties the slot and a further one finds nothing to run.
void SDKManager::playVideoAdSuccess() { RunOnce(videoAction); }
void SDKManager::playInterAdSuccess() { RunOnce(interAction); }

// --- interstitial reload pacing ------------------------------------------------------------------

void SDKManager::createAndLoadInterstitial() {
  Log::Info("SDKManager: loading an interstitial");
  network_->loadInterstitial();
}

void SDKManager::createAndLoadInterstitialDelay() {
  // Cancels the waiting load first, so that a failure followed by another failure or a close
  // leaves one timer, set to the newest delay.
  clearInterstitialDelay();
  // Two failures in a row give 3 * 2 = 6 s; 25 give 75, cut to 30 s. With no failure counted the
  // delay is 0.
  int delay = kSecondsPerFailure * rewardNumIndex;
  if (delay >= kLongestReloadDelay) delay = kLongestReloadDelay;
  Log::Info("SDKManager: next interstitial load in " + std::to_string(delay) + " s");
  // The service has no engine presence of its own; the bridge outlives every scene.
  QBFrameworkBridge::instance().createAndLoadInterstitialDelay(delay);
}

void SDKManager::clearInterstitialDelay() { QBFrameworkBridge::instance().clearInterstitialDelay(); }

// --- the ad network's answers ------------------------------------------------------------------

void SDKManager::onRewardedVideoAdOpened() { Log::Info("SDKManager: rewarded video opened"); }

// The reward is paid here and not when it is announced: the start of a video clears isFull, the
// reward sets it, and the close reads it. This relies on the network reporting the three in that
// order.
void SDKManager::onRewardedVideoAdClosed() {
  Log::Info("SDKManager: rewarded video closed");
  // Closed before its reward: the continuation stays for the next request to replace.
  if (isFull) playVideoAdSuccess();
}

void SDKManager::onRewardedVideoAvailabilityChanged(bool available) {
  Log::Info(std::string("SDKManager: rewarded video ") + (available ? "available" : "not available"));
}

void SDKManager::onRewardedVideoAdStarted() {
  // Forgets the reward of the previous video, since closing does not reset the flag; without this,
  // a video closed early would pay because an earlier one was watched.
  isFull = false;
  Log::Info("SDKManager: rewarded video started");
}

void SDKManager::onRewardedVideoAdEnded() { Log::Info("SDKManager: rewarded video ended"); }

void SDKManager::onRewardedVideoAdRewarded(const AdPlacement& placement) {
  // Only this flag decides whether the close pays; the amount and name go no further than the log.
  isFull = true;
  Log::Info("SDKManager: rewarded " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
}

void SDKManager::onRewardedVideoAdShowFailed(const AdError& error) {
  Log::Info("SDKManager: rewarded video failed to show: " + std::to_string(error.code) + " " + error.description);
}

void SDKManager::onRewardedVideoAdClicked(const AdPlacement& placement) {
  Log::Info("SDKManager: rewarded video clicked (" + placement.placementName + ")");
}

void SDKManager::onInterstitialAdLoadFailed(const AdError& error) {
  Log::Info("SDKManager: interstitial load failed: " + error.description);
  // Counted before the delay is worked out, so the first failure waits 3 s and not 0. The limit
  // keeps the product small, at most 3 * 1000, however long the device stays offline.
  if (rewardNumIndex < kMaxCountedFailures) ++rewardNumIndex;
  createAndLoadInterstitialDelay();
}

void SDKManager::onInterstitialAdShowFailed(const AdError& error) {
  Log::Info("SDKManager: interstitial failed to show: " + error.description);
}

void SDKManager::onInterstitialAdClosed() {
  Log::Info("SDKManager: interstitial closed");
  playInterAdSuccess();
  // The count is normally 0 here, reset when this advert became ready, so the replacement is
  // scheduled with no wait; failures counted since then lengthen it.
  createAndLoadInterstitialDelay();
}

void SDKManager::onInterstitialAdReady() {
  Log::Info("SDKManager: interstitial ready");
  // An advert is in hand, so a waiting reload is no longer needed. Resetting the count makes the
  // next run of failures start again at 3 s.
  clearInterstitialDelay();
  rewardNumIndex = 0;
}

void SDKManager::onBannerAdLoaded() {
  Log::Info("SDKManager: banner loaded");
  // The flag holds the latest wish, which may have changed while the banner was loading.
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

}  // namespace tiptoe
