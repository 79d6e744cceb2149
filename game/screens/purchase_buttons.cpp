/*
 * Handles the buttons around buying ad removal. The remove-ads and restore buttons listen to the
 * purchase event while enabled and also check once in Start, which covers a purchase made before
 * they appeared. The ads panel starts the purchase through the framework bridge and does not wait
 * for an answer.
 */
#include "game/screens/purchase_buttons.h"

#include "engine/core/log.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(RemoveADButton) { t.Method("UpdateButtonState", &RemoveADButton::UpdateButtonState); }
TIPTOE_DEFINE_COMPONENT(RestoreButton) { t.Method("UpdateVisiable", &RestoreButton::UpdateVisiable); }
TIPTOE_DEFINE_COMPONENT(AdsPanel) {
  t.Method("ButtonClose", &AdsPanel::ButtonClose);
  t.Method("BuyNoAds", &AdsPanel::BuyNoAds);
}

void RemoveADButton::OnEnable() {
  UIManager::onPurchaseRemoveADSHandler.Subscribe(this, &RemoveADButton::UpdateButtonState);
}
void RemoveADButton::OnDisable() {
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(this, &RemoveADButton::UpdateButtonState);
}
void RemoveADButton::Start() { UpdateButtonState(); }

void RemoveADButton::UpdateButtonState() {
  // This can hide the button but never show it, so it may run any number of times.
  if (PlayerData::Instance().RemoveADS) gameObject()->SetActive(false);
}

void RestoreButton::OnEnable() {
  UIManager::onPurchaseRemoveADSHandler.Subscribe(this, &RestoreButton::UpdateVisiable);
}
void RestoreButton::OnDisable() {
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(this, &RestoreButton::UpdateVisiable);
}
void RestoreButton::Start() { UpdateVisiable(); }

// This platform's store restores on its own when the game starts; a button has nothing to do.
void RestoreButton::UpdateVisiable() { gameObject()->SetActive(false); }

void AdsPanel::Awake() { I.reset(this); }

void AdsPanel::ButtonClose() {
  // The panel is hidden before the video is asked for, so closing does not depend on the video.
  gameObject()->SetActive(false);
  SDKManager::instance().showVideo(1);
}

void AdsPanel::BuyNoAds() {
  // Nothing is granted here, and the panel stays open after the request.
  Log::Info("AdsPanel: buying ad removal");
  QBFrameworkBridge::instance().purchase(kProductId, kPrice, 0, kCurrency);
}

}  // namespace tiptoe
