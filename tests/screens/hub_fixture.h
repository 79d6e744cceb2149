#pragma once
// A screen hub on its own object under a screens root, with a stand-in for the game manager that
// records what it is asked, on the services fixture's fresh record, settings and SDKManager.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world_events.h"
#include "game/play/level_flow.h"
#include "game/progress/economy_events.h"
#include "game/screens/ui_manager.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {

// Counts raises; subscribed by member function, as labels and buttons do.
struct Listener {
  void Changed() { ++raised; }
  int raised = 0;
};

// The game manager as the screens see it: it answers with the level and state it is given and
// writes what it is asked, in order, into `calls`.
struct RecordingLevelFlow : LevelFlow {
  explicit RecordingLevelFlow(std::vector<std::string>& journal) : calls(journal) {}
  int GetCurrentLevel() const override { return level; }
  GameState GetGameState() const override { return state; }
  void StartLevel() override { calls.push_back("start"); }
  void SetSkipPrepare(bool skip) override { calls.push_back(skip ? "skipPrepare=true" : "skipPrepare=false"); }
  void ResetCurrentScene(bool isBack) override { calls.push_back(isBack ? "reset(back)" : "reset"); }
  void GoNextScene() override {
    if (onNext)
      onNext();
    else
      calls.push_back("next");
  }
  void OnGameWin() override { calls.push_back("win"); }
  void HeardSound(const SoundSettingChanged&) { calls.push_back("music"); }

  std::vector<std::string>& calls;
  int level = 5;
  GameState state = GameState::Running;
  std::function<void()> onNext;  // in place of loading the next level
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
    LevelFlow::Enlist(world, flow);
    world.GetSystem<WorldEvents>().Of<SoundSettingChanged>().Subscribe(&flow, &RecordingLevelFlow::HeardSound);
  }
  // A scene without a game manager.
  void WithoutManager() { LevelFlow::Leave(world, flow); }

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
  std::vector<std::string> calls;  // what reached the game manager, in order
  RecordingLevelFlow flow{calls};
  int& level = flow.level;

 private:
  ReadyAdNetwork* network_ = nullptr;
};

}  // namespace tiptoe
