#pragma once
// A try-out panel for the adverts: buttons bound to these operations ask the advert service for
// each kind, so that the desktop placeholders can be seen and timed without playing a level.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Text;

class AdvertTryOut : public Component {
  TIPTOE_COMPONENT(AdvertTryOut, Component)

 public:
  void RequestRewarded();
  void RequestInterstitial();
  void RequestBanner();
  void CloseBanner();

  // Scene data: where the completed requests are counted.
  Ref<Text> Status;

 private:
  void Show();
  int rewards_ = 0;
  int interstitials_ = 0;
};

}  // namespace tiptoe
