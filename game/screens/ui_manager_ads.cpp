// The hub's advert gates: every advert the screens ask for goes through here, so that ad removal
// and the advert-free first levels are decided in one place.
#include <utility>

#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {
constexpr int kInterstitial = 0;
constexpr int kRewardedVideo = 1;
// Players are not shown interstitials while they learn the game.
constexpr int kLastLevelWithoutInterstitial = 2;

std::function<void()> RunWhenPresent(std::function<void()> action) {
  return [action = std::move(action)] {
    if (action) action();
  };
}
}  // namespace

void UIManager::ViewQuickADS(std::function<void()> action) {
  ++ViewADTimes;
  // Without a manager no level is being played, which counts as one of the first.
  if (PlayerData::Instance().RemoveADS || LevelFlow::CurrentLevel() <= kLastLevelWithoutInterstitial) {
    if (action) action();
    return;
  }
  SDKManager::instance().PlayAd(kInterstitial, RunWhenPresent(std::move(action)));
}

void UIManager::ViewFullADS(std::function<void()> action) {
  // Rewarded requests have no level threshold: only ad removal grants the reward without a video.
  if (PlayerData::Instance().RemoveADS) {
    if (action) action();
    return;
  }
  SDKManager::instance().PlayAd(kRewardedVideo, RunWhenPresent(std::move(action)));
}

}  // namespace tiptoe
