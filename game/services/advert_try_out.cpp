/*
 * Turns button presses into requests to the shared SDKManager and counts the rewarded and
 * interstitial ones whose continuation runs, rewriting the status text after each.
 */
#include "game/services/advert_try_out.h"

#include <string>

#include "engine/ui/text.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(AdvertTryOut) {
  t.Field("Status", &AdvertTryOut::Status);
  t.Method("RequestRewarded", &AdvertTryOut::RequestRewarded);
  t.Method("RequestInterstitial", &AdvertTryOut::RequestInterstitial);
  t.Method("RequestBanner", &AdvertTryOut::RequestBanner);
  t.Method("CloseBanner", &AdvertTryOut::CloseBanner);
}

void AdvertTryOut::RequestRewarded() {
  // The continuation may run after this panel is gone (a late answer after a scene change).
  Ref<AdvertTryOut> self(this);
  SDKManager::instance().PlayAd(1, [self] {
    // The comma keeps both the count and the refresh under the test, so an answer for a vanished
    // panel changes nothing.
    if (AdvertTryOut* panel = self.get()) ++panel->rewards_, panel->Show();
  });
}

void AdvertTryOut::RequestInterstitial() {
  Ref<AdvertTryOut> self(this);
  SDKManager::instance().PlayAd(0, [self] {
    if (AdvertTryOut* panel = self.get()) ++panel->interstitials_, panel->Show();
  });
}

void AdvertTryOut::RequestBanner() { SDKManager::instance().PlayAd(2, nullptr); }

void AdvertTryOut::CloseBanner() { SDKManager::instance().CloseAd(); }

void AdvertTryOut::Show() {
  // Without a status text the counts still go up; they are just not shown.
  if (Text* status = Status.get())
    status->set_text("Rewards " + std::to_string(rewards_) + ", interstitials " + std::to_string(interstitials_));
}

}  // namespace tiptoe
