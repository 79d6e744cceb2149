#pragma once
// The desktop stand-in for the ad mediation SDK, behaving like a real network inside the game
// window. How it fills requests is chosen at start (--ads):
// - fill: adverts load after a short delay and show as placeholders of the game's own (AdvertLayer):
//   a rewarded video counts down and grants its reward at the end (closing it early grants
//   nothing), an interstitial can be closed after a few seconds, and every fourth interstitial
//   load fails, as loads do on a phone; the banner is a strip at the bottom of the window.
// - nofill: nothing is ever available and every load fails, so requests take the native fallback.
// - instant: everything is available and every advert completes at once, inside the call, with
//   nothing drawn (headless runs and replays).
// With fill, interstitials keep to a pacing, as a real network's dashboard sets one
// (InterstitialPacing: at most one per so many seconds of play, the setting
// ADS_INTERSTITIAL_PACING read at init, 90 by default; and one per end-of-level sequence). A request
// the pacing holds back is answered as a capped placement is: the network says it is ready and
// closes it at once, showing nothing, so that the game goes on as after an advert instead of taking
// the native full-screen fallback. Nofill shows none of its own and instant draws nothing: neither
// is paced (tests and replays rely on instant answering every request the same way).
// Every callback is raised on the main thread: at once (instant) or from the advert layer's frame.
// Every call is also written to the log and kept in calls() (the most recent ones).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/services/ad_network.h"
#include "game/services/interstitial_pacing.h"

namespace tiptoe {

class AdvertLayer;

enum class AdFill { fill, nofill, instant };

// "fill", "nofill" or "instant".
std::optional<AdFill> ParseAdFill(std::string_view text);

class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr size_t kKeptCalls = 256;
  // Real seconds: loading an advert, a rewarded video, an interstitial before it can be closed.
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kRewardedSeconds = 5.0f;
  static constexpr float kInterstitialSeconds = 3.0f;
  // With fill, this load and every such one after it fails (the 4th, 8th, ...).
  static constexpr int kFailingLoad = 4;
  // The error codes the stand-in reports.
  static constexpr int kNoFill = 509;
  static constexpr int kNotReady = 520;

  // Seconds of play between two interstitials: a whole number from 0 (no pacing) to
  // InterstitialPacing::kLongestSeconds. Unset or not such a number: the default (the latter logged
  // as an error naming the setting and its value).
  static constexpr const char* kPacingSetting = "ADS_INTERSTITIAL_PACING";

  explicit DesktopAdNetwork(AdFill fill = AdFill::instant);
  ~DesktopAdNetwork() override;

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

  AdFill fill() const { return fill_; }
  const InterstitialPacing& pacing() const { return pacing_; }
  // "init 9e2c0fa6 REWARDED_VIDEO,INTERSTITIAL,BANNER", "loadBanner BANNER BOTTOM", "displayBanner" ...
  const std::deque<std::string>& calls() const { return calls_; }
  // Told to display and not hidden or destroyed since.
  bool bannerShown() const { return bannerShown_; }
  // The strip is on screen (fill only: shown and loaded).
  bool bannerVisible() const;
  // The layer the placeholders are drawn in, when one was made.
  AdvertLayer* layer() const { return layer_.get(); }

 private:
  struct Timer {
    float due;
    std::function<void()> run;
  };
  void Record(std::string call);
  // Runs `what` after `seconds` of the layer's frames; false when there is no running World.
  bool After(float seconds, std::function<void()> what);
  void Advance(float seconds);
  AdvertLayer* Layer();
  void RewardedFinished(bool watched);
  void UpdateBanner();
  // The pacing holds interstitials back now.
  bool HeldBack() const;

  AdFill fill_;
  InterstitialPacing pacing_;
  std::deque<std::string> calls_;
  std::vector<Timer> timers_;
  float clock_ = 0;
  Ref<AdvertLayer> layer_;
  bool rewardedAvailable_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  int interstitialLoads_ = 0;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  int bannerLoad_ = 0;  // a newer load makes an older one's answer moot
};

}  // namespace tiptoe
