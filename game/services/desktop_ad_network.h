#pragma once
// The desktop stand-in for the ad mediation SDK. There are no adverts on the desktop yet: nothing
// is ever available or ready, and no callback is raised. Every call is written to the log and
// kept in calls() (the most recent ones), so the banner's show and close can be seen and checked.
#include <deque>
#include <string>

#include "game/services/ad_network.h"

namespace tiptoe {

class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr size_t kKeptCalls = 256;

  void init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
  void shouldTrackNetworkState(bool track) override;
  void validateIntegration() override;
  void setAdaptersDebug(bool debug) override;
  void onApplicationPause(bool isPaused) override;
  bool isRewardedVideoAvailable() override;
  void showRewardedVideo() override;
  void loadInterstitial() override;
  bool isInterstitialReady() override;
  void showInterstitial() override;
  void loadBanner(BannerSize size, BannerPosition position) override;
  void displayBanner() override;
  void hideBanner() override;
  void destroyBanner() override;

  // "init 9e2c0fa6 REWARDED_VIDEO,INTERSTITIAL,BANNER", "loadBanner BANNER BOTTOM", "displayBanner" ...
  const std::deque<std::string>& calls() const { return calls_; }
  bool bannerShown() const { return bannerShown_; }

 private:
  void Record(std::string call);
  std::deque<std::string> calls_;
  bool bannerShown_ = false;
};

}  // namespace tiptoe
