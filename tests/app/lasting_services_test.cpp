// The services that live for the whole run exist however the game is entered: through the loading
// scene or by opening a level directly, and only once whatever scenes follow.
#include "app/setup/lasting_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/sdk_manager.h"
#include "tests/app/shipped_world_fixture.h"

namespace tiptoe::testing {
namespace {

namespace fs = std::filesystem;

class LastingServices : public ShippedWorld {
 protected:
  void SetUp() override {
    Log::StartCapture();
    ShippedWorld::SetUp();
  }
  void TearDown() override {
    Log::StopCapture();
    ShippedWorld::TearDown();
  }
  // The analytics events ("action" of each payload) and other native methods, in the order the
  // desktop native class wrote them to the data folder.
  std::vector<std::string> NativeCalls() const {
    std::vector<std::string> calls;
    std::ifstream in(data.path() / "native-calls.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto call = nlohmann::json::parse(line);
      if (call["method"] == "QB_logCustomEvent")
        calls.push_back(nlohmann::json::parse(call["args"][1].get<std::string>())["action"].get<std::string>());
      else
        calls.push_back(call["method"].get<std::string>());
    }
    return calls;
  }
  bool Contains(const std::vector<std::string>& calls, const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int LoggedErrorsContaining(const std::string& part) const {
    int n = 0;
    for (const Log::Line& line : Log::Captured()) n += line.error && line.text.find(part) != std::string::npos;
    return n;
  }
  size_t Bridges() const { return world.FindObjectsOfType<QBFrameworkBridge>().size(); }
};

TEST_F(LastingServices, ALevelOpenedDirectlyDeliversItsEventsToTheNativeLog) {
  Open("Stage1");
  Step(3);
  ASSERT_EQ(world.activeSceneName(), "Stage1");
  const std::vector<std::string> calls = NativeCalls();
  // The first start's event comes from the scene's own creation, before any frame ran.
  EXPECT_TRUE(Contains(calls, "createnickname"));
  EXPECT_TRUE(Contains(calls, "active_user"));
  EXPECT_TRUE(Contains(calls, "hideSplash"));
  EXPECT_EQ(LoggedErrorsContaining("not delivered"), 0);
  EXPECT_EQ(Bridges(), 1u);
}

TEST_F(LastingServices, EnteredThroughTheLoadingSceneTheBridgeStaysOneAcrossLoads) {
  Open("Loading");
  Step(2);  // the loading scene asks for the saved level
  ASSERT_EQ(world.activeSceneName(), "Stage1");
  ASSERT_TRUE(QBFrameworkBridge::HasInstance());
  QBFrameworkBridge* bridge = &QBFrameworkBridge::instance();
  EXPECT_EQ(Bridges(), 1u);

  MyGameManager::Instance()->ResetCurrentScene(false);
  Step(2);
  MyGameManager::Instance()->LoadLevel(2);
  Step(2);
  ASSERT_EQ(world.activeSceneName(), "Stage2");
  EXPECT_EQ(Bridges(), 1u);
  EXPECT_EQ(&QBFrameworkBridge::instance(), bridge);
  // The native answers are addressed to the bridge's object by name.
  EXPECT_EQ(world.Find("QBFrameworkBridge"), bridge->gameObject());

  const std::vector<std::string> calls = NativeCalls();
  EXPECT_TRUE(Contains(calls, "createnickname"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "active_user"), 3);  // one per level scene
  EXPECT_EQ(LoggedErrorsContaining("not delivered"), 0);
}

TEST_F(LastingServices, ASecondStartUpOrASceneOfItsOwnAddsNoBridge) {
  std::string error;
  GameObject* first = CreateLastingServices(world, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(CreateLastingServices(world, &error), first);
  Open("Stage1");
  QBFrameworkBridge* bridge = &QBFrameworkBridge::instance();

  // A scene that still places a bridge of its own.
  world.CreateGameObject("OldBridge")->AddComponent<QBFrameworkBridge>();
  Step(1);
  EXPECT_EQ(Bridges(), 1u);
  EXPECT_EQ(&QBFrameworkBridge::instance(), bridge);
  EXPECT_EQ(LoggedErrorsContaining("the one on OldBridge is removed"), 1);
  SDKManager::instance().sendCommActEvent("after_duplicate");
  EXPECT_TRUE(Contains(NativeCalls(), "after_duplicate"));
}

TEST_F(LastingServices, AMissingServicesPrefabIsAClearErrorAndNoScene) {
  const fs::path shipped = Application::resourcesPath();
  const fs::path resources = data.path() / "Resources";
  fs::create_directories(resources / "Scenes");
  fs::copy_file(shipped / "Scenes" / "Loading.json", resources / "Scenes" / "Loading.json");
  Application::SetResourcesPath(resources);
  std::string error;
  const bool opened = OpenFirstScene(world, "Loading", &error);
  Application::SetResourcesPath(shipped);
  EXPECT_FALSE(opened);
  EXPECT_NE(error.find("Prefabs/Services"), std::string::npos) << error;
  EXPECT_TRUE(world.activeSceneName().empty());
  EXPECT_FALSE(QBFrameworkBridge::HasInstance());
}

}  // namespace
}  // namespace tiptoe::testing
