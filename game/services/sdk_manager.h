#pragma once
// The game's one facade for adverts, analytics and purchases: a plain object (no engine
// callbacks) created on first use. Creation starts the ad mediation SDK, unless isTest, in which
// case adverts, purchases and analytics are only simulated.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/ad_network.h"
#include "game/services/event_info.h"

namespace tiptoe {

using Action = std::function<void()>;

class SDKManager {
 public:
  // The build option TIPTOE_SDK_TEST; no code changes it.
  static const bool isTest;
  // The settings-store key of the ad mediation application key (8 lower-case hex characters).
  static constexpr const char* AD_APP_KEY_SETTING = "ADS_APP_KEY";

  // The single instance, created (and the SDK started) on first use, on the installed network or
  // else a desktop one that completes every advert at once.
  static SDKManager& instance();
  // The network the single instance is created on at its first use (the first scene's start-up
  // touches it), instead of the default desktop one: the start-up gives the game the ad network its
  // command line chose. Dropped when the instance exists already.
  static void Install(std::unique_ptr<AdNetwork> network);
  // Tests: a new single instance on the given network, started now; or none until the next use.
  static SDKManager& ReplaceInstanceForTests(std::unique_ptr<AdNetwork> network);
  static void ResetInstanceForTests();

  explicit SDKManager(std::unique_ptr<AdNetwork> network);
  SDKManager(const SDKManager&) = delete;
  SDKManager& operator=(const SDKManager&) = delete;
  ~SDKManager();

  AdNetwork& adNetwork() { return *network_; }

  // --- adverts -------------------------------------------------------------------------------
  // Scenes call it to make sure the service exists; it does nothing else.
  void init() {}
  void ReceiveVideoInfo(const std::string&) {}
  // Requests an advert: 0 interstitial, 1 rewarded video (the continuation is the reward), 2 the
  // banner (no continuation); any other code requests nothing. True when something was asked of
  // the ad network or the native fallback (or the code is unknown), false when nothing was.
  bool PlayAd(int type, Action action);
  // Closes the banner.
  void CloseAd();
  // Takes the native splash screen away.
  void hideSplash();
  // A small window video of the native SDK: y 80 for type 0, else 0.
  void showVideo(int type);
  void closeVideo();
  void createAndLoadInterstitial();
  // The interstitial reload timer, a delayed call on the bridge: 3 s per consecutive failed load,
  // at most 30 s.
  void createAndLoadInterstitialDelay();
  void clearInterstitialDelay();
  // The service is no component, so nothing calls this on its own.
  void OnApplicationPause(bool isPaused);
  // Run and clear the pending rewarded / interstitial continuation, if any.
  void playVideoAdSuccess();
  void playInterAdSuccess();

  // --- account -------------------------------------------------------------------------------
  // Asks the native SDK for a guest login; its answer is only logged (the bridge's
  // onGuestLoginSuccess / onGuestLoginFail).
  void login();

  // --- purchases -----------------------------------------------------------------------------
  void recharge(Action action);
  void rechargeSuccess();
  void restoreRecharge(Action action);
  void restoreRechargeSuccess();
  void restoreRechargeFail();

  // --- analytics -----------------------------------------------------------------------------
  void sendCommActEvent(const std::string& eventName);
  void sendGameActEvent(const std::string& eventName);
  void sendRealizaEvent(const std::string& eventName);
  void sendPayEvent(const std::string& eventName);
  void sendCustumEvent(const EventInfo& e);
  // Whole seconds (milliseconds) from 1970-01-01 00:00 to now, both read as local wall-clock
  // time, rounded to the nearest with halves to even.
  static int64_t GetTimeStamp();
  static int64_t GetMilliseconds();

  // Replaces the tip overlay (tests): shows `tip` after `delay` seconds and runs the continuation
  // when the tip has gone. Test mode simulates adverts with it; without it they complete at once.
  std::function<void(const std::string& tip, float delay, Action done)> showCommTip;

  // The level number level events carry: what the game flow installs here (the level being
  // played), or, while it yields none, the record's level + 1.
  std::function<std::optional<int>()> currentLevelSource;

  bool isBannerOpen = false;
  bool isFull = false;
  int32_t rewardNumIndex = 0;
  Action interAction;
  Action videoAction;
  Action restoreRechargeAction;
  Action rechargeAction;

  std::string iosId;
  float iosPrice = 0;
  std::string iosUnit;
  std::string androidId;
  std::string androidPrice;
  std::string androidUnit;

  int64_t startTime = 0;

 private:
  void StartAdNetwork();
  // The tip overlay (the hook above, else Comm_NotDestroy) exists.
  bool HasTipOverlay() const;
  void ShowTip(const std::string& tip, Action done);
  void onRewardedVideoAdOpened();
  void onRewardedVideoAdClosed();
  void onRewardedVideoAvailabilityChanged(bool available);
  void onRewardedVideoAdStarted();
  void onRewardedVideoAdEnded();
  void onRewardedVideoAdRewarded(const AdPlacement& placement);
  void onRewardedVideoAdShowFailed(const AdError& error);
  void onRewardedVideoAdClicked(const AdPlacement& placement);
  void onInterstitialAdLoadFailed(const AdError& error);
  void onInterstitialAdShowFailed(const AdError& error);
  void onInterstitialAdClosed();
  void onInterstitialAdReady();
  void onBannerAdLoaded();
  void onBannerAdLoadFailed(const AdError& error);
  void onBannerAdClicked();
  void onBannerAdScreenPresented();
  void onBannerAdScreenDismissed();
  void onBannerAdLeftApplication();
  int CurrentLevel() const;
  static void RunOnce(Action& slot);

  static inline std::unique_ptr<SDKManager> _instance;
  static inline std::unique_ptr<AdNetwork> _installedNetwork;
  std::unique_ptr<AdNetwork> network_;
};

}  // namespace tiptoe
