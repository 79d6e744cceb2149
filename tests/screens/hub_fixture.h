#pragma once
// A screen hub on its own object under a screens root, with the game manager's hooks replaced by
// recorders, on the services fixture's fresh record, settings and SDKManager.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/screens/hub_hooks.h"
#include "game/screens/ui_manager.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {

// Counts raises; subscribed by member function, as labels and buttons do.
struct Listener {
  void Changed() { ++raised; }
  int raised = 0;
};

// A mediation SDK with every advert ready that shows nothing and never answers by itself: the test
// decides whether an advert completes.
class ReadyAdNetwork : public AdNetwork {
 public:
  void init(const std::string&, const std::vector<AdUnit>&) override {}
  void shouldTrackNetworkState(bool) override {}
  void validateIntegration() override {}
  void setAdaptersDebug(bool) override {}
  void onApplicationPause(bool) override {}
  bool isRewardedVideoAvailable() override { return true; }
  void showRewardedVideo() override { ++rewardedShown; }
  void loadInterstitial() override {}
  bool isInterstitialReady() override { return true; }
  void showInterstitial() override { ++interstitialsShown; }
  void loadBanner(BannerSize, BannerPosition) override {}
  void displayBanner() override {}
  void hideBanner() override {}
  void destroyBanner() override {}

  int rewardedShown = 0;
  int interstitialsShown = 0;
};

class HubTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto network = std::make_unique<ReadyAdNetwork>();
    network_ = network.get();
    ads = nullptr;
    sdk = &SDKManager::ReplaceInstanceForTests(std::move(network));
    MakeBridge();
    GameObject* screens = Make("Screens");
    hub = Make("Hub", screens)->AddComponent<UIManager>();
    HubHooks& hooks = world.GetSystem<HubHooks>();
    hooks.currentLevel = [this] { return level; };
    hooks.startLevel = [this] { calls.push_back("start"); };
    hooks.setSkipPrepare = [this](bool value) { calls.push_back(value ? "skipPrepare=true" : "skipPrepare=false"); };
    hooks.resetCurrentScene = [this](bool isBack) { calls.push_back(isBack ? "reset(back)" : "reset"); };
    hooks.goNextScene = [this] { calls.push_back("next"); };
    hooks.updateMusic = [this] { calls.push_back("music"); };
  }

  // The analytics events sent so far, by name: a level event's name, or a common one's action.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const std::string& text : SentEvents()) {
      const auto e = nlohmann::json::parse(text);
      names.push_back(e["category"] == "level" ? e["param1"].get<std::string>() : e["action"].get<std::string>());
    }
    return names;
  }

  int RewardedShown() const { return network_->rewardedShown; }
  int InterstitialsShown() const { return network_->interstitialsShown; }

  UIManager* hub = nullptr;
  int level = 5;
  std::vector<std::string> calls;  // what reached the game manager's hooks, in order

 private:
  ReadyAdNetwork* network_ = nullptr;
};

}  // namespace tiptoe
