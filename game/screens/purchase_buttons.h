#pragma once
// The buttons of the remove-ads purchase. The remove-ads button hides once ad removal is owned;
// the restore button has nothing to restore on this platform and always hides; the ads panel
// offers ad removal and shows a small window video when it is closed.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class RemoveADButton : public Component {
  TIPTOE_COMPONENT(RemoveADButton, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateButtonState();
};

class RestoreButton : public Component {
  TIPTOE_COMPONENT(RestoreButton, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateVisiable();
};

class AdsPanel : public Component {
  TIPTOE_COMPONENT(AdsPanel, Component)

 public:
  // The ads panel's own product, sold without a continuation: its success arrives as an ordinary
  // purchase success.
  static constexpr const char* kProductId = "com.glimmerun.veltrop.android.no_ads";
  static constexpr const char* kPrice = "7";
  static constexpr const char* kCurrency = "HKD";

  void Awake() override;
  void ButtonClose();
  void BuyNoAds();

  Ref<AdsPanel> I;
};

}  // namespace tiptoe
