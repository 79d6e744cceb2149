/*
 * Keeps the single SDKManager alive and runs the purchase and restore flow. A request parks its
 * continuation in a slot. The matching success method then sets and saves RemoveADS, sends a pay
 * event and runs the slot once. In test mode the request calls that success method itself, so the
 * continuation runs before the request returns.
 */
#include "game/services/sdk_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "game/progress/player_data.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/qb_framework_bridge.h"

namespace tiptoe {

SDKManager& SDKManager::instance() {
  if (!_instance) {
    std::unique_ptr<AdNetwork> network = std::move(_installedNetwork);
    if (!network) network = std::make_unique<DesktopAdNetwork>();
    _instance = std::make_unique<SDKManager>(std::move(network));
  }
  return *_instance;
}

void SDKManager::Install(std::unique_ptr<AdNetwork> network) {
  // Until the first use, a later call replaces the network of an earlier one.
  if (!_instance) _installedNetwork = std::move(network);
}

SDKManager& SDKManager::ReplaceInstanceForTests(std::unique_ptr<AdNetwork> network) {
  // Destroyed first, since otherwise the old manager and its network would still be alive while
  // the new one starts.
  _instance.reset();
  _instance = std::make_unique<SDKManager>(std::move(network));
  return *_instance;
}

void SDKManager::ResetInstanceForTests() {
  _instance.reset();
  _installedNetwork.reset();
}

// Runs before _instance is assigned, so a call to instance() from in here would build a second
// manager.
SDKManager::SDKManager(std::unique_ptr<AdNetwork> network) : network_(std::move(network)) {
  iosId = "com.tallowen.brindlecove.com.no_ads";
  iosPrice = 3.99f;
  iosUnit = "USD";
  androidId = "com.parsleyhaze.coppermoths.android.no_ads";
  androidPrice = "3.99";
  androidUnit = "USD";
  if (isTest) return;
  StartAdNetwork();
}

SDKManager::~SDKManager() = default;

void SDKManager::RunOnce(Action& slot) {
  if (!slot) return;
  // Taken out first: the continuation may store a new one of its kind, which must survive.
  Action action = std::move(slot);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
  slot = nullptr;
  action();
}

// --- account ---------------------------------------------------------------------------------

void SDKManager::login() { QBFrameworkBridge::instance().guestLogin(); }

// --- purchases -------------------------------------------------------------------------------

void SDKManager::recharge(Action action) {
  // Stored before the request, because the test path reads it at once. A second call replaces a
  // continuation still waiting, which then never runs.
  rechargeAction = std::move(action);
  if (isTest) {
    rechargeSuccess();
    return;
  }
  QBFrameworkBridge::instance().purchase(androidId, androidPrice, 0, androidUnit);
}

void SDKManager::rechargeSuccess() {
  PlayerData& record = PlayerData::Instance();
  record.RemoveADS = true;
  record.Save();
  sendPayEvent("paySuccess");
  RunOnce(rechargeAction);
}

void SDKManager::restoreRecharge(Action action) {
  restoreRechargeAction = std::move(action);
  // Outside test mode a restore is only ever reported by the native SDK on its own initiative.
  if (isTest) restoreRechargeSuccess();
}

void SDKManager::restoreRechargeSuccess() {
  PlayerData& record = PlayerData::Instance();
  record.RemoveADS = true;
  record.Save();
  sendPayEvent("restoreSuccess");
  RunOnce(restoreRechargeAction);
}

// Drops the continuation without running it, so a later success cannot fire it.
void SDKManager::restoreRechargeFail() { restoreRechargeAction = nullptr; }

}  // namespace tiptoe
