#pragma once
// The game's bridge to the phone maker's native SDK (analytics, purchases, splash screen,
// full-screen and window videos, store page, rating): calls go out as static calls of one native
// class; answers come back as messages naming a callback, sent to the bridge's scene object.
// The game's start-up creates the bridge before the first scene; it survives every scene load,
// and a second one is refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/services/native_class.h"

namespace tiptoe {

class QBFrameworkBridge : public Component {
  TIPTOE_COMPONENT(QBFrameworkBridge, Component)

 public:
  static inline const std::string sPackage = "com.quorbex.sdk.support";
  static inline const std::string sClassName = "QBKilnBridge";
  // The native class, opened when the bridge is created and closed with it.
  static inline std::shared_ptr<NativeClass> sKilnBridgeClass;
  static inline Ref<QBFrameworkBridge> _instance;

  // The registered bridge or, when there is none, a bare one with no scene object whose calls
  // cannot reach the native side (they are dropped with an error line).
  static QBFrameworkBridge& instance();
  static bool HasInstance() { return static_cast<bool>(_instance); }

  void Awake() override;
  void OnDestroy() override;

  // Scene data: an optional marker, scaled up on a guest-login success.
  Ref<GameObject> btn2;
  // The last full-screen video type asked for (1 reward, 2 interstitial): what its success completes.
  int32_t crossType = 0;

  // --- calls into the native SDK ---------------------------------------------------------------
  void init() {}
  void restoreCompletedTransactions() {}
  void requestNotificationAuthorization() {}
  void guestLogin();
  // The price is not passed on: the native side gets product id, extra and currency.
  void purchase(const std::string& productID, const std::string& extra, float price, const std::string& currency);
  void loadStorePageWithAppID(int appleID, const std::string& android_applicationId);
  void loadAppStoreControllerWithReviewWindow();
  void logCustomEvent(const std::string& eventName, const std::string& jsonData);
  void playFullScreenVideo(int type);
  void addWindowVideo(float x, float y, float scale);
  void removeWindowVideo();
  void hideSplash();
  void setFontColor(const std::string& color);
  void setTip(const std::string& tip);
  void bgColor(const std::string& color);
  void loading(double percent);
  void showTextInfo(bool show);

  // --- the interstitial reload timer (a delayed call on this component) -------------------------
  void createAndLoadInterstitialDelay(int delayTime);
  void createAndLoadInterstitial();
  void clearInterstitialDelay();

  // --- answers of the native SDK (messages to this object; one text each) ----------------------
  void onGuestLoginSuccess(const std::string& msg);
  void onGuestLoginFail(const std::string& msg);
  void onPurchaseSuccess(const std::string& msg);
  // A failure whose content is kPurchaseCancelled was the player's cancel, and its tip says so;
  // any other is a failure ("Purchase Failure").
  void onPurchaseFail(const std::string& msg);
  static constexpr const char* kPurchaseCancelled = "cancelled";
  void onRestoreSuccess(const std::string& msg);
  void onRestoreFail(const std::string& msg);
  void onPlayFullScreenVideoSuccess(const std::string& msg);
  void onPlayFullScreenVideoFail(const std::string& msg);
  void onAddWindowVideoSuccess(const std::string& msg);
  void onAddWindowVideoFail(const std::string& msg);

  // An answer's text is a head code (its first character, "1" to "3"; 0 for anything else or
  // an empty text) followed by the content.
  static int getHeadFromMsg(const std::string& msg);
  static std::optional<std::string> getContentFromMsg(const std::string& msg);

 private:
  void Call(const char* method, std::vector<NativeArg> args = {});
};

}  // namespace tiptoe
