#include "game/services/desktop_ad_network.h"

#include "engine/core/log.h"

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

}  // namespace

void DesktopAdNetwork::Record(std::string call) {
  Log::Info("ads: " + call);
  calls_.push_back(std::move(call));
  if (calls_.size() > kKeptCalls) calls_.pop_front();
}

void DesktopAdNetwork::init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
  std::string units;
  for (AdUnit unit : adUnits) units += (units.empty() ? "" : ",") + std::string(UnitName(unit));
  Record("init " + appKey + " " + units);
}

void DesktopAdNetwork::shouldTrackNetworkState(bool track) {
  Record(std::string("shouldTrackNetworkState ") + (track ? "true" : "false"));
}
void DesktopAdNetwork::validateIntegration() { Record("validateIntegration"); }
void DesktopAdNetwork::setAdaptersDebug(bool debug) {
  Record(std::string("setAdaptersDebug ") + (debug ? "true" : "false"));
}
void DesktopAdNetwork::onApplicationPause(bool isPaused) {
  Record(std::string("onApplicationPause ") + (isPaused ? "true" : "false"));
}

bool DesktopAdNetwork::isRewardedVideoAvailable() { return false; }
void DesktopAdNetwork::showRewardedVideo() { Record("showRewardedVideo"); }

void DesktopAdNetwork::loadInterstitial() { Record("loadInterstitial"); }
bool DesktopAdNetwork::isInterstitialReady() { return false; }
void DesktopAdNetwork::showInterstitial() { Record("showInterstitial"); }

void DesktopAdNetwork::loadBanner(BannerSize, BannerPosition position) {
  Record(std::string("loadBanner BANNER ") + (position == BannerPosition::BOTTOM ? "BOTTOM" : "TOP"));
}
void DesktopAdNetwork::displayBanner() {
  bannerShown_ = true;
  Record("displayBanner");
}
void DesktopAdNetwork::hideBanner() {
  bannerShown_ = false;
  Record("hideBanner");
}
void DesktopAdNetwork::destroyBanner() {
  bannerShown_ = false;
  Record("destroyBanner");
}

}  // namespace tiptoe
