#pragma once
// A fresh data folder, settings store, progress record, user-info record and SDKManager (on a
// desktop ad network the test can inspect) per test, with the log captured.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "game/progress/player_data.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/game_user_info.h"
#include "game/services/native_class.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {

// Keeps every call instead of writing it anywhere.
class RecordingNativeClass : public NativeClass {
 public:
  struct Call {
    std::string method;
    std::vector<NativeArg> args;
  };
  void CallStatic(std::string_view method, const std::vector<NativeArg>& args) override {
    calls.push_back({std::string(method), args});
  }
  std::vector<Call> calls;
};

class ServicesTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneManager::SetBuildList({"Loading"});
    PlayerPrefs::Reload();
    PlayerPrefs::SetString(SDKManager::AD_APP_KEY_SETTING, "9e2c0fa6");
    PlayerData::ResetInstanceForTests();
    GameUserInfo::ResetInstanceForTests();
    Log::StartCapture();
    auto network = std::make_unique<DesktopAdNetwork>();
    ads = network.get();
    sdk = &SDKManager::ReplaceInstanceForTests(std::move(network));
  }
  void TearDown() override {
    Log::StopCapture();
    SDKManager::ResetInstanceForTests();
    GameUserInfo::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
    DateTime::ClearNow();
    SceneManager::SetBuildList({});
  }

  // A new service on a desktop network filling requests this way, with interstitials paced by the
  // setting (unset: the network's default).
  void StartAds(AdFill fill, std::optional<std::string> pacingSetting = std::nullopt) {
    if (pacingSetting)
      PlayerPrefs::SetString(DesktopAdNetwork::kPacingSetting, *pacingSetting);
    else
      PlayerPrefs::DeleteKey(DesktopAdNetwork::kPacingSetting);
    auto network = std::make_unique<DesktopAdNetwork>(fill);
    ads = network.get();
    sdk = &SDKManager::ReplaceInstanceForTests(std::move(network));
  }

  QBFrameworkBridge* MakeBridge(const std::string& name = "QBFrameworkBridge") {
    return Make(name)->AddComponent<QBFrameworkBridge>();
  }

  // The lines the desktop native class wrote, parsed.
  std::vector<nlohmann::ordered_json> NativeLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(data.path() / "native-calls.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  // The JSON texts handed to the native analytics call, in order.
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> events;
    for (const auto& line : NativeLines())
      if (line["method"] == "QB_logCustomEvent") events.push_back(line["args"][1].get<std::string>());
    return events;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const Log::Line& line : Log::Captured()) lines.push_back(line.text);
    return lines;
  }
  bool HasErrorContaining(const std::string& part) const {
    for (const Log::Line& line : Log::Captured())
      if (line.error && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  testing::TempDataFolder data;
  DesktopAdNetwork* ads = nullptr;
  SDKManager* sdk = nullptr;
};

}  // namespace tiptoe
