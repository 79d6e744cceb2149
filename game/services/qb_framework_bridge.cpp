/*
 * Carries the game's requests to the native SDK class and hands its answers on to SDKManager or
 * the on-screen tip. Awake registers one bridge and opens the class; the outgoing methods pack
 * their arguments for Call, which delivers only from that registered bridge. Answers arrive as
 * messages that name a method. crossType joins the two directions: playFullScreenVideo stores it,
 * and the success answer reads it to choose which advert to complete.
 */
#include "game/services/qb_framework_bridge.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/comm_not_destroy.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

// Messages, delayed calls and scene bindings reach these methods by the text given here, so a
// renamed method must keep its text or have every sender changed with it.
TIPTOE_DEFINE_COMPONENT(QBFrameworkBridge) {
  t.Field("btn2", &QBFrameworkBridge::btn2);
  // What a scene may bind.
  t.Method("init", &QBFrameworkBridge::init);
  t.Method("restoreCompletedTransactions", &QBFrameworkBridge::restoreCompletedTransactions);
  t.Method("requestNotificationAuthorization", &QBFrameworkBridge::requestNotificationAuthorization);
  t.Method("guestLogin", &QBFrameworkBridge::guestLogin);
  t.Method("loadAppStoreControllerWithReviewWindow", &QBFrameworkBridge::loadAppStoreControllerWithReviewWindow);
  t.Method("removeWindowVideo", &QBFrameworkBridge::removeWindowVideo);
  t.Method("hideSplash", &QBFrameworkBridge::hideSplash);
  t.Method("setFontColor", &QBFrameworkBridge::setFontColor);
  t.Method("setTip", &QBFrameworkBridge::setTip);
  t.Method("bgColor", &QBFrameworkBridge::bgColor);
  t.Method("loading", &QBFrameworkBridge::loading);
  t.Method("showTextInfo", &QBFrameworkBridge::showTextInfo);
  t.Method("playFullScreenVideo", &QBFrameworkBridge::playFullScreenVideo);
  // Calls of several parameters: a scene binds them with the arguments as a list, in order
  // ("arg": [0, "com.example.app"]).
  t.Method("loadStorePageWithAppID", &QBFrameworkBridge::loadStorePageWithAppID);
  t.Method("purchase", &QBFrameworkBridge::purchase);
  t.Method("logCustomEvent", &QBFrameworkBridge::logCustomEvent);
  t.Method("addWindowVideo", &QBFrameworkBridge::addWindowVideo);
  // The reload timer's delayed call.
  t.Method("createAndLoadInterstitial", &QBFrameworkBridge::createAndLoadInterstitial);
  t.Method("clearInterstitialDelay", &QBFrameworkBridge::clearInterstitialDelay);
  // The native SDK's answers.
  t.Method("onGuestLoginSuccess", &QBFrameworkBridge::onGuestLoginSuccess);
  t.Method("onGuestLoginFail", &QBFrameworkBridge::onGuestLoginFail);
  t.Method("onPurchaseSuccess", &QBFrameworkBridge::onPurchaseSuccess);
  t.Method("onPurchaseFail", &QBFrameworkBridge::onPurchaseFail);
  t.Method("onRestoreSuccess", &QBFrameworkBridge::onRestoreSuccess);
  t.Method("onRestoreFail", &QBFrameworkBridge::onRestoreFail);
  t.Method("onPlayFullScreenVideoSuccess", &QBFrameworkBridge::onPlayFullScreenVideoSuccess);
  t.Method("onPlayFullScreenVideoFail", &QBFrameworkBridge::onPlayFullScreenVideoFail);
  t.Method("onAddWindowVideoSuccess", &QBFrameworkBridge::onAddWindowVideoSuccess);
  t.Method("onAddWindowVideoFail", &QBFrameworkBridge::onAddWindowVideoFail);
}

QBFrameworkBridge& QBFrameworkBridge::instance() {
  if (QBFrameworkBridge* bridge = _instance.get()) return *bridge;
  // Built on first need and kept until the process ends. It is never put into _instance, so Call
  // refuses to deliver from it.
  static QBFrameworkBridge bare;
  return bare;
}

void QBFrameworkBridge::Awake() {
  // One bridge per process. A second one (a scene that places its own) would take over the
  // native class while the first keeps the object name the native answers are addressed to.
  if (QBFrameworkBridge* first = _instance.get(); first && first != this) {
    Log::Error("QBFrameworkBridge: a bridge exists already on " + first->gameObject()->name() + "; the one on " +
               gameObject()->name() + " is removed");
    // Only the component is removed, not its scene object. The return keeps the first bridge
    // registered and its native class open.
    if (World* w = world()) w->Destroy(this);
    return;
  }
  if (World* w = world()) w->DontDestroyOnLoad(gameObject());
  _instance.reset(this);
  sKilnBridgeClass = OpenNativeClass(sPackage + "." + sClassName);
}

void QBFrameworkBridge::OnDestroy() {
  // A refused second bridge is destroyed too; without this check it would unregister the first one
  // and close its native class.
  if (_instance.get() != this) return;
  _instance.reset();
  sKilnBridgeClass.reset();
}

void QBFrameworkBridge::Call(const char* method, std::vector<NativeArg> args) {
  // Only the registered bridge holds the native class; a bare bridge cannot deliver.
  if (_instance.get() != this || !sKilnBridgeClass) {
    Log::Error(std::string("QBFrameworkBridge: no native class; ") + method + " not delivered");
    return;
  }
  sKilnBridgeClass->CallStatic(method, args);
}

// --- calls into the native SDK -----------------------------------------------------------------

void QBFrameworkBridge::guestLogin() { Call("QB_guestLogin"); }

void QBFrameworkBridge::purchase(const std::string& productID, const std::string& extra, float,
                                 const std::string& currency) {
  Call("QB_purchase", {productID, extra, currency});
}

// The first parameter, the Apple id, is not used; only the Android application id goes out.
void QBFrameworkBridge::loadStorePageWithAppID(int, const std::string& android_applicationId) {
  Call("QB_goToGooglePlay", {android_applicationId});
}

void QBFrameworkBridge::loadAppStoreControllerWithReviewWindow() { Call("QB_ratingAndCommenting"); }

void QBFrameworkBridge::logCustomEvent(const std::string& eventName, const std::string& jsonData) {
  Call("QB_logCustomEvent", {eventName, jsonData});
}

void QBFrameworkBridge::playFullScreenVideo(int type) {
  // Stored before the call goes out, since the success answer does not say which type of video it
  // belongs to.
  crossType = type;
  Call("QB_playFullScreenVideo", {static_cast<int32_t>(type)});
}

void QBFrameworkBridge::addWindowVideo(float x, float y, float scale) { Call("QB_addWindowVideo", {x, y, scale}); }

void QBFrameworkBridge::removeWindowVideo() { Call("QB_removeWindowVideo"); }

void QBFrameworkBridge::hideSplash() {
  // The two log lines bracket the native call, so a log that stops after the first points to that
  // call.
  Log::Info("QBFrameworkBridge: hideSplash");
  Call("hideSplash");
  Log::Info("QBFrameworkBridge: hideSplash done");
}

void QBFrameworkBridge::setFontColor(const std::string& color) { Call("setFontColor", {color}); }
void QBFrameworkBridge::setTip(const std::string& tip) { Call("setTip", {tip}); }
void QBFrameworkBridge::bgColor(const std::string& color) { Call("bgColor", {color}); }
void QBFrameworkBridge::loading(double percent) { Call("loading", {percent}); }
void QBFrameworkBridge::showTextInfo(bool show) { Call("showTextInfo", {show}); }

// --- the interstitial reload timer -------------------------------------------------------------

void QBFrameworkBridge::createAndLoadInterstitialDelay(int delayTime) {
  // A bare bridge has no world to run a delayed call in.
  if (!world()) {
    Log::Error("QBFrameworkBridge: no scene object; the interstitial reload is not scheduled");
    return;
  }
  // The text must match both the registered method and the one in clearInterstitialDelay, or the
  // timer would not fire or could not be cancelled.
  Invoke("createAndLoadInterstitial", static_cast<float>(delayTime));
}

void QBFrameworkBridge::createAndLoadInterstitial() { SDKManager::instance().createAndLoadInterstitial(); }

void QBFrameworkBridge::clearInterstitialDelay() { CancelInvoke("createAndLoadInterstitial"); }

// --- answers of the native SDK -----------------------------------------------------------------

int QBFrameworkBridge::getHeadFromMsg(const std::string& msg) {
  if (msg.empty()) return 0;
  // Only the first character counts: "1watched" and "12" both give 1, while "closed" gives 0.
  switch (msg[0]) {
    case '1':
      return 1;
    case '2':
      return 2;
    case '3':
      return 3;
    default:
      return 0;
  }
}

std::optional<std::string> QBFrameworkBridge::getContentFromMsg(const std::string& msg) {
  // No valid head means no content at all, which differs from empty content: "1" gives an empty
  // text, "1closed" gives "closed", and "closed" gives nullopt.
  if (getHeadFromMsg(msg) == 0) return std::nullopt;
  return msg.substr(1);
}

void QBFrameworkBridge::onGuestLoginSuccess(const std::string& msg) {
  if (msg.empty()) return;
  // The scale is set, not multiplied, so a repeated success leaves the marker at 5.
  if (GameObject* marker = btn2.get()) marker->transform()->set_localScale(Vector3(5, 5, 5));
  Log::Info("QBFrameworkBridge: guest login success");
  const int head = getHeadFromMsg(msg);
  // A text without a valid head still counts as a success; only this line is left out. "2abc" is
  // logged as code 2 with "abc".
  if (head >= 1 && head <= 3)
    Log::Info("QBFrameworkBridge: login code " + std::to_string(head) + ": " + getContentFromMsg(msg).value_or(""));
}

void QBFrameworkBridge::onGuestLoginFail(const std::string& msg) {
  Log::Info("QBFrameworkBridge: guest login failed: " + msg);
}

void QBFrameworkBridge::onPurchaseSuccess(const std::string& msg) {
  // The content is not used: a purchase reported as successful is completed whatever it says.
  (void)getContentFromMsg(msg);
  // The completion gets no product id from here, so SDKManager has to know by itself which
  // purchase was pending.
  SDKManager::instance().rechargeSuccess();
}

void QBFrameworkBridge::onPurchaseFail(const std::string& msg) {
  Log::Info("QBFrameworkBridge: purchase failed: " + msg);
  // The head is required here as well: "1cancelled" is a cancel, but a bare "cancelled" has no
  // content and is shown as a failure.
  const bool cancelled = getContentFromMsg(msg) == kPurchaseCancelled;
  // Without the overlay the failure is only logged.
  if (Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get())
    overlay->showCommTip(cancelled ? "Purchase cancelled" : "Purchase Failure", Comm_NotDestroy::kTipDelay, nullptr);
}

void QBFrameworkBridge::onRestoreSuccess(const std::string&) { SDKManager::instance().restoreRechargeSuccess(); }

void QBFrameworkBridge::onRestoreFail(const std::string& msg) {
  Log::Info("QBFrameworkBridge: restore failed: " + msg);
  SDKManager::instance().restoreRechargeFail();
}

void QBFrameworkBridge::onPlayFullScreenVideoSuccess(const std::string&) {
  // Type 1 completes a reward video; any other value, including the initial 0, completes an
  // interstitial.
  if (crossType == 1)
    SDKManager::instance().playVideoAdSuccess();
  else
    SDKManager::instance().playInterAdSuccess();
}

// A video closed early ends here: SDKManager is not told, so neither completion runs, and
// crossType keeps its value until the next request.
void QBFrameworkBridge::onPlayFullScreenVideoFail(const std::string&) {}
void QBFrameworkBridge::onAddWindowVideoSuccess(const std::string&) {}
void QBFrameworkBridge::onAddWindowVideoFail(const std::string&) {}

}  // namespace tiptoe
