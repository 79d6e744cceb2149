// The analytics side of SDKManager: the four event families, the payload and the time stamps.
#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "game/progress/player_data.h"
#include "game/services/comm_global_model.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// Ticks (100 ns) from local 1970-01-01 00:00 to the local time now, as whole `unit`s, rounded to
// the nearest with halves to even.
int64_t SinceEpoch(int64_t ticksPerUnit) {
  static const int64_t epoch = DateTime::FromCivil(1970, 1, 1).ticks;
  const int64_t span = DateTime::Now().ticks - epoch;
  int64_t whole = span / ticksPerUnit;
  int64_t rest = span % ticksPerUnit;
  if (rest < 0) {  // floor division, so that the rest is never negative
    whole -= 1;
    rest += ticksPerUnit;
  }
  const int64_t twice = 2 * rest;
  if (twice > ticksPerUnit || (twice == ticksPerUnit && whole % 2 != 0)) whole += 1;
  return whole;
}

std::string EscapeQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string EventPayload(const EventInfo& e) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["category"] = e.category;
  json["action"] = e.action;
  json["param1"] = e.param1;
  json["param2"] = e.param2;
  json["param3"] = e.param3;
  json["type"] = e.type;
  json["gv"] = Comm_GlobalModel::GAME_VERSION;
  json["isPf"] = e.isPf ? "true" : "false";
  json["isAd"] = e.isAd ? "true" : "false";
  // Event names and parameters may carry text from anywhere; a broken byte sequence is replaced
  // rather than losing the event.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int64_t SDKManager::GetTimeStamp() { return SinceEpoch(DateTime::kTicksPerSecond); }
int64_t SDKManager::GetMilliseconds() { return SinceEpoch(DateTime::kTicksPerSecond / 1000); }

int SDKManager::CurrentLevel() const {
  if (currentLevelSource)
    if (std::optional<int> level = currentLevelSource()) return *level;
  return PlayerData::Instance().level + 1;
}

void SDKManager::sendCommActEvent(const std::string& eventName) {
  EventInfo e;
  e.action = eventName;
  e.type = "act";
  e.isPf = true;
  e.isAd = true;
  sendCustumEvent(e);
}

void SDKManager::sendGameActEvent(const std::string& eventName) {
  EventInfo e;
  e.category = "level";
  e.action = std::to_string(CurrentLevel());
  e.param1 = eventName;
  if (eventName == "start") {
    const int64_t t = GetTimeStamp();
    startTime = t;
    e.param2 = std::to_string(t);
  } else if (eventName == "success") {
    const int64_t t = GetTimeStamp();
    e.param2 = std::to_string(t);
    e.param3 = std::to_string(t - startTime);
  }
  e.type = "act";
  e.isPf = true;
  e.isAd = false;
  sendCustumEvent(e);
}

void SDKManager::sendRealizaEvent(const std::string& eventName) {
  EventInfo e;
  e.action = eventName;
  e.type = "realiza";
  e.isPf = true;
  e.isAd = true;
  sendCustumEvent(e);
}

void SDKManager::sendPayEvent(const std::string& eventName) {
  EventInfo e;
  e.action = eventName;
  e.param1 = androidId;
  e.param2 = androidPrice;
  e.param3 = androidUnit;
  e.type = "pay";
  e.isPf = true;
  e.isAd = true;
  sendCustumEvent(e);
}

void SDKManager::sendCustumEvent(const EventInfo& e) {
  const std::string json = EventPayload(e);
  Log::Info("sendCustumEvent: " + EscapeQuotes(json));
  if (!QBFrameworkBridge::HasInstance()) Log::Info("sendCustumEvent (no bridge): " + json);
  if (isTest) return;
  QBFrameworkBridge::instance().logCustomEvent("", json);
}

}  // namespace tiptoe
