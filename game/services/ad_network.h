#pragma once
// The ad mediation SDK as the advert service uses it: start-up, rewarded videos, interstitials and
// the banner, and the callbacks it reports on the main thread. Handlers subscribe to the
// notifications below; a network raises them as its adverts open, reward, close or fail.
#include <string>
#include <vector>

#include "engine/core/notification.h"

namespace tiptoe {

enum class AdUnit { REWARDED_VIDEO, INTERSTITIAL, BANNER };
enum class BannerSize { BANNER };  // the standard banner
enum class BannerPosition { TOP, BOTTOM };

struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdError {
  int code = 0;
  std::string description;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Start-up.
  virtual void init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void validateIntegration() = 0;
  virtual void setAdaptersDebug(bool debug) = 0;
  virtual void onApplicationPause(bool isPaused) = 0;

  // Rewarded video.
  virtual bool isRewardedVideoAvailable() = 0;
  virtual void showRewardedVideo() = 0;

  // Interstitial.
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial() = 0;

  // Banner.
  virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  // Rewarded-video callbacks.
  Notification<> onRewardedVideoAdOpened;
  Notification<> onRewardedVideoAdClosed;
  Notification<bool> onRewardedVideoAvailabilityChanged;
  Notification<> onRewardedVideoAdStarted;
  Notification<> onRewardedVideoAdEnded;
  Notification<const AdPlacement&> onRewardedVideoAdRewarded;
  Notification<const AdError&> onRewardedVideoAdShowFailed;
  Notification<const AdPlacement&> onRewardedVideoAdClicked;
  // Interstitial callbacks.
  Notification<const AdError&> onInterstitialAdLoadFailed;
  Notification<const AdError&> onInterstitialAdShowFailed;
  Notification<> onInterstitialAdClosed;
  Notification<> onInterstitialAdReady;
  // Banner callbacks.
  Notification<> onBannerAdLoaded;
  Notification<const AdError&> onBannerAdLoadFailed;
  Notification<> onBannerAdClicked;
  Notification<> onBannerAdScreenPresented;
  Notification<> onBannerAdScreenDismissed;
  Notification<> onBannerAdLeftApplication;
};

}  // namespace tiptoe
