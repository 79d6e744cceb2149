/*
 * Answers the game's advert calls without a real network and reports outcomes through the
 * inherited notifications. With instant the outcome is raised inside the call; the other two modes
 * queue their loads as timers on clock_. That clock moves only in Advance, which the advert layer
 * calls with its frames, so After makes sure the layer is hooked up before it queues anything.
 * Timers that run out set the ready and loaded flags, and the show calls test those flags. With
 * fill, the same Advance feeds play time to pacing_, which can close an interstitial before
 * anything is drawn.
 */
#include "game/services/desktop_ad_network.h"

#include <charconv>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "game/services/advert_layer.h"

namespace tiptoe {
namespace {

const char* UnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::REWARDED_VIDEO:
      return "REWARDED_VIDEO";
    case AdUnit::INTERSTITIAL:
      return "INTERSTITIAL";
    case AdUnit::BANNER:
      return "BANNER";
  }
  return "?";
}

const char* Flag(bool value) { return value ? "true" : "false"; }

float PacingSeconds() {
  if (!PlayerPrefs::HasKey(DesktopAdNetwork::kPacingSetting)) return InterstitialPacing::kDefaultSeconds;
  const std::string text = PlayerPrefs::GetString(DesktopAdNetwork::kPacingSetting);
  int seconds = -1;
  // The whole text has to be the number: "90s" parses as 90 but leaves end short of the text's
  // end, and a value too large for int sets ec. Both take the default, as does "-5", which parses
  // but falls below 0.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > static_cast<int>(InterstitialPacing::kLongestSeconds)) {
    Log::Error(std::string("ads: setting ") + DesktopAdNetwork::kPacingSetting + " \"" + text +
               "\" is not a whole number of seconds from 0 to " +
               std::to_string(static_cast<int>(InterstitialPacing::kLongestSeconds)) + "; interstitials are paced by " +
               std::to_string(static_cast<int>(InterstitialPacing::kDefaultSeconds)) + " s");
    return InterstitialPacing::kDefaultSeconds;
  }
  return static_cast<float>(seconds);
}

}  // namespace

// The match is exact and case-sensitive, so "Fill" gives nullopt and the caller decides what to do
// with it.
std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::fill;
  if (text == "nofill") return AdFill::nofill;
  if (text == "instant") return AdFill::instant;
  return std::nullopt;
}

DesktopAdNetwork::DesktopAdNetwork(AdFill fill) : fill_(fill) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  // The layer may outlive the network (it belongs to the World); it must not call back into it.
  if (AdvertLayer* layer = layer_.get()) {
    layer->onFrame = nullptr;
    // Dismiss drops the advert without running its done callback, which captures this network.
    layer->Dismiss();
    layer->SetBannerVisible(false);
  }
}

void DesktopAdNetwork::Record(std::string call) {
  // Logged before the move on the next line empties the string.
  Log::Info("ads: " + call);
  calls_.push_back(std::move(call));
  if (calls_.size() > kKeptCalls) calls_.pop_front();
}

// Makes the layer on first need and hooks Advance to its frames; later calls return the one held
// in layer_. Null means no World is running, and callers have to handle that.
AdvertLayer* DesktopAdNetwork::Layer() {
  if (AdvertLayer* layer = layer_.get()) return layer;
  World* world = World::Current();
  if (!world) return nullptr;
  AdvertLayer& layer = AdvertLayer::In(*world);
  layer.onFrame = [this](float seconds) { Advance(seconds); };
  layer_.reset(&layer);
  return &layer;
}

bool DesktopAdNetwork::After(float seconds, std::function<void()> what) {
  // Without a layer nothing would call Advance and the timer would never run out, so nothing is
  // queued and the caller is told.
  if (!Layer()) return false;
  timers_.push_back({clock_ + seconds, std::move(what)});
  return true;
}

void DesktopAdNetwork::Advance(float seconds) {
  clock_ += seconds;
  // Time with the game paused or behind a full-window advert is no play.
  if (AdvertLayer* layer = layer_.get(); layer && !layer->paused() && !layer->fullScreenShowing())
    pacing_.Play(seconds);
  // Due timers are taken out before they run: a timer may start the next one.
  std::vector<Timer> due;
  // Timers due in the same frame run in the order they were queued, not by due time. One queued by
  // a running callback lands in timers_ and waits for a later Advance, even with a delay of 0.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= clock_) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& timer : due) timer.run();
}

// --- start-up ----------------------------------------------------------------------------------

void DesktopAdNetwork::init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
  std::string units;
  for (AdUnit unit : adUnits) units += (units.empty() ? "" : ",") + std::string(UnitName(unit));
  Record("init " + appKey + " " + units);
  if (fill_ == AdFill::fill) {
    pacing_ = InterstitialPacing(PacingSeconds());
    Log::Info("ads: interstitials paced by " + std::to_string(static_cast<int>(pacing_.seconds())) + " s of play");
  }
  switch (fill_) {
    case AdFill::instant:
      // Set without raising onRewardedVideoAvailabilityChanged; with instant,
      // isRewardedVideoAvailable is how a caller learns of it.
      rewardedAvailable_ = true;
      break;
    case AdFill::fill:
      After(kLoadSeconds, [this] {
        rewardedAvailable_ = true;
        onRewardedVideoAvailabilityChanged.Raise(true);
      });
      break;
    case AdFill::nofill:
      break;
  }
}

void DesktopAdNetwork::shouldTrackNetworkState(bool track) {
  Record(std::string("shouldTrackNetworkState ") + Flag(track));
}
void DesktopAdNetwork::validateIntegration() { Record("validateIntegration"); }
void DesktopAdNetwork::setAdaptersDebug(bool debug) { Record(std::string("setAdaptersDebug ") + Flag(debug)); }
// Only recorded. The pacing takes its pause state from the layer's paused(), not from this call.
void DesktopAdNetwork::onApplicationPause(bool isPaused) {
  Record(std::string("onApplicationPause ") + Flag(isPaused));
}

// --- rewarded video ----------------------------------------------------------------------------

bool DesktopAdNetwork::isRewardedVideoAvailable() { return rewardedAvailable_; }

void DesktopAdNetwork::showRewardedVideo() {
  Record("showRewardedVideo");
  AdvertLayer* layer = fill_ == AdFill::fill ? Layer() : nullptr;
  // With nofill rewardedAvailable_ is never set, so such a request ends here. Past the instant
  // branch below only fill is left, and this test has made sure that layer is not null.
  if (!rewardedAvailable_ || (fill_ == AdFill::fill && !layer)) {
    onRewardedVideoAdShowFailed.Raise({kNotReady, "no rewarded video is loaded"});
    return;
  }
  onRewardedVideoAdOpened.Raise();
  onRewardedVideoAdStarted.Raise();
  if (fill_ == AdFill::instant) {
    RewardedFinished(true);
    return;
  }
  // Only fill uses the video up; with instant it stays available for the next request.
  rewardedAvailable_ = false;
  onRewardedVideoAvailabilityChanged.Raise(false);
  layer->ShowFullScreen(AdvertLayer::Kind::Rewarded, kRewardedSeconds,
                        [this](bool watched) { RewardedFinished(watched); });
}

// A watched video raises rewarded, ended, then closed; one closed early raises closed alone. The
// reward thus reaches handlers before the close does.
void DesktopAdNetwork::RewardedFinished(bool watched) {
  if (watched) {
    onRewardedVideoAdRewarded.Raise({"DefaultRewardedVideo", "Reward", 1});
    onRewardedVideoAdEnded.Raise();
  }
  onRewardedVideoAdClosed.Raise();
  if (fill_ != AdFill::fill) return;
  // The next video loads while the game goes on.
  After(kLoadSeconds, [this] {
    rewardedAvailable_ = true;
    onRewardedVideoAvailabilityChanged.Raise(true);
  });
}

// --- interstitial ------------------------------------------------------------------------------

void DesktopAdNetwork::loadInterstitial() {
  Record("loadInterstitial");
  // A request made while one is loaded or loading is ignored and not counted, so only loads that
  // really start move towards the failing one.
  if (interstitialReady_ || interstitialLoading_) return;
  ++interstitialLoads_;
  if (fill_ == AdFill::instant) {
    interstitialReady_ = true;
    onInterstitialAdReady.Raise();
    return;
  }
  // Decided when the load starts: with fill, loads 1 to 3 succeed and load 4 gives 4 % 4 == 0 and
  // fails.
  const bool fails = fill_ == AdFill::nofill || interstitialLoads_ % kFailingLoad == 0;
  interstitialLoading_ = After(kLoadSeconds, [this, fails] {
    // Cleared before the callbacks, so that a handler may ask for the next load at once without
    // being turned away by the guard above.
    interstitialLoading_ = false;
    if (fails) {
      onInterstitialAdLoadFailed.Raise({kNoFill, "no interstitial to fill this load"});
      return;
    }
    interstitialReady_ = true;
    onInterstitialAdReady.Raise();
  });
  if (!interstitialLoading_) Log::Info("ads: no running game to load the interstitial in");
}

bool DesktopAdNetwork::HeldBack() const { return fill_ == AdFill::fill && !pacing_.MayShow(); }

// Says ready while held back even with nothing loaded, so that the caller goes on to
// showInterstitial and gets its close there.
bool DesktopAdNetwork::isInterstitialReady() { return interstitialReady_ || HeldBack(); }

void DesktopAdNetwork::showInterstitial() {
  Record("showInterstitial");
  // Tested before readiness; otherwise a held-back request with nothing loaded would be reported
  // as a failed show.
  if (HeldBack()) {
    // The loaded one, if any, is kept for the next that may show.
    Log::Info("ads: interstitial held back by the pacing: " + pacing_.WhyHeldBack());
    onInterstitialAdClosed.Raise();
    return;
  }
  AdvertLayer* layer = fill_ == AdFill::fill ? Layer() : nullptr;
  if (!interstitialReady_ || (fill_ == AdFill::fill && !layer)) {
    onInterstitialAdShowFailed.Raise({kNotReady, "no interstitial is loaded"});
    return;
  }
  // Cleared before the close is raised, so that a close handler can load the next one.
  interstitialReady_ = false;
  if (fill_ == AdFill::instant) {
    onInterstitialAdClosed.Raise();
    return;
  }
  pacing_.Shown();
  layer->ShowFullScreen(AdvertLayer::Kind::Interstitial, kInterstitialSeconds,
                        [this](bool) { onInterstitialAdClosed.Raise(); });
}

// --- banner ------------------------------------------------------------------------------------

void DesktopAdNetwork::loadBanner(BannerSize, BannerPosition position) {
  Record(std::string("loadBanner BANNER ") + (position == BannerPosition::BOTTOM ? "BOTTOM" : "TOP"));
  bannerLoaded_ = false;
  // Each load takes a new number. If load 2 starts while load 1 is on its way, the timer of load 1
  // finds bannerLoad_ at 2 and returns without a callback.
  const int load = ++bannerLoad_;
  // Takes the old strip off the screen while the new banner loads.
  UpdateBanner();
  if (fill_ == AdFill::instant) {
    bannerLoaded_ = true;
    onBannerAdLoaded.Raise();
    return;
  }
  After(fill_ == AdFill::fill ? kLoadSeconds / 2 : kLoadSeconds, [this, load] {
    if (load != bannerLoad_) return;
    if (fill_ == AdFill::nofill) {
      onBannerAdLoadFailed.Raise({kNoFill, "no banner to fill this load"});
      return;
    }
    bannerLoaded_ = true;
    UpdateBanner();
    onBannerAdLoaded.Raise();
  });
}

// May come before the load has finished: bannerShown_ is remembered, and the load's timer then
// brings up the strip.
void DesktopAdNetwork::displayBanner() {
  // The end-of-level screen asks for the banner as it opens: a sequence of end-of-level screens starts.
  pacing_.SequenceOpens();
  bannerShown_ = true;
  Record("displayBanner");
  UpdateBanner();
}

void DesktopAdNetwork::hideBanner() {
  bannerShown_ = false;
  Record("hideBanner");
  UpdateBanner();
}

void DesktopAdNetwork::destroyBanner() {
  // The game closes the banner as it loads the next level or reloads this one.
  pacing_.SequenceCloses();
  bannerShown_ = false;
  bannerLoaded_ = false;
  ++bannerLoad_;  // a load on its way is dropped with the banner
  Record("destroyBanner");
  UpdateBanner();
}

void DesktopAdNetwork::UpdateBanner() {
  if (fill_ != AdFill::fill) return;
  const bool visible = bannerShown_ && bannerLoaded_;
  // Only showing may create the layer; hiding uses the one already there, if any.
  if (AdvertLayer* layer = visible ? Layer() : layer_.get()) layer->SetBannerVisible(visible);
}

bool DesktopAdNetwork::bannerVisible() const {
  AdvertLayer* layer = layer_.get();
  return layer && layer->bannerVisible();
}

}  // namespace tiptoe
