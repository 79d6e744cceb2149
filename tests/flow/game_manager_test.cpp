// The level flow through real scene files: the shipped scenes, and a build list of ten level
// scenes made from the shipped Stage1.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/setup/registration.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/play/stage_names.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/pulse_effects.h"
#include "game/screens/level_info.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

namespace fs = std::filesystem;

class LevelFlow : public ::testing::Test {
 protected:
  void CopyResources() {
    previousResources = Application::resourcesPath();
    resources = data.path() / "Resources";
    fs::copy(previousResources, resources, fs::copy_options::recursive);
  }
  // Copies the shipped resources and, with `levelScenes` > 0, replaces the build list by that
  // many copies of Stage1; then starts in the loading scene.
  void Launch(int levelScenes = 0, int savedLevel = -1) {
    CopyResources();
    const fs::path& shipped = previousResources;
    if (levelScenes > 0) {
      std::string list = "[\"Loading\"";
      for (int i = 1; i <= levelScenes; ++i) {
        fs::copy_file(shipped / "Scenes" / "Stage1.json",
                      resources / "Scenes" / ("Stage" + std::to_string(i) + ".json"),
                      fs::copy_options::overwrite_existing);
        list += ",\"Stage" + std::to_string(i) + "\"";
      }
      std::ofstream(resources / "Scenes" / "BuildList.json") << list << "]";
    }
    Open("Loading", savedLevel);
    Step();  // the loading scene asks for the level scene, whose first frame follows
  }
  // Opens `scene` first, as --scene does, on a record at `savedLevel` (unless negative), and runs
  // its first frame. Without Launch the shipped resources are copied first.
  void Open(const std::string& scene, int savedLevel) {
    if (resources.empty()) CopyResources();
    Application::SetResourcesPath(resources);
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    MyGameManager::skipPrepare = false;
    CameraMgr::s_bReturnFlag = false;
    world.reset();
    world = std::make_unique<World>();
    std::string error;
    ASSERT_TRUE(PrepareWorld(*world, &error)) << error;
    if (savedLevel >= 0) {
      PlayerData::Instance().level = savedLevel;
    }
    ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
    Step();
  }
  // The text of the active label at `path` below the screens.
  std::string TextAt(const std::string& path) {
    GameObject* screens = world->Find("Screens");
    Transform* at = screens ? screens->transform()->Find(path) : nullptr;
    Text* text = at && at->gameObject()->activeInHierarchy() ? at->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text() : "(no active text at " + path + ")";
  }
  void TearDown() override {
    world.reset();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    if (!previousResources.empty()) Application::SetResourcesPath(previousResources);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
  }
  MyGameManager& Manager() { return *MyGameManager::Instance(); }
  PlayerData& Record() { return PlayerData::Instance(); }
  std::string Scene() { return world->activeSceneName(); }
  // What the end-of-level screen does on a win, then the continue button.
  void WinAndContinue() {
    Manager().OnGameWin();
    Record().SetLevel(Manager().GetCurrentLevel());
    Manager().GoNextScene();
    Step(2);
  }

  TempDataFolder data;
  fs::path resources, previousResources;
  std::unique_ptr<World> world;
};

TEST_F(LevelFlow, FirstStartWritesTheRecordInTheLoadingSceneAndOpensStage1InPrepare) {
  Launch();
  EXPECT_TRUE(fs::exists(data.path() / "SAVE"));
  EXPECT_EQ(Scene(), "Stage1");
  EXPECT_EQ(Manager().GetCurrentLevel(), 1);
  EXPECT_EQ(Manager().gameState, GameState::Prepare);
  GameObject* prepare = world->Find("Prepare");
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(world->Find("Start"), nullptr);  // its screen stays hidden
}

TEST_F(LevelFlow, PrepareAfterLaunchAndBackStartAfterRetryAndNext) {
  Launch();
  Manager().SetState(GameState::Start);
  Manager().SetState(GameState::Running);
  Manager().ResetCurrentScene(false);  // retry
  Step(2);
  EXPECT_EQ(Manager().gameState, GameState::Start);
  EXPECT_FALSE(CameraMgr::s_bReturnFlag);
  ASSERT_NE(CameraMgr::Instance(), nullptr);
  EXPECT_FALSE(CameraMgr::Instance()->Seq.IsActive()) << "a retry starts at the title view, no glide";

  Manager().SetState(GameState::Running);
  MyGameManager::skipPrepare = false;  // what the back button does
  Manager().ResetCurrentScene(true);
  Step(2);
  EXPECT_EQ(Manager().gameState, GameState::Prepare);
  // Back while running: the reloaded level's camera took the flag and glides back to its title view.
  EXPECT_FALSE(CameraMgr::s_bReturnFlag);
  ASSERT_NE(CameraMgr::Instance(), nullptr);
  EXPECT_TRUE(CameraMgr::Instance()->Seq.IsActive());

  WinAndContinue();
  EXPECT_EQ(Scene(), "Stage2");
  EXPECT_EQ(Manager().GetCurrentLevel(), 2);
  EXPECT_EQ(Manager().gameState, GameState::Start);
}

TEST_F(LevelFlow, TheHubsButtonsDriveTheManagerOfTheCurrentScene) {
  Launch();
  UIManager::Instance()->OnPlayButtonClick();
  EXPECT_EQ(Manager().gameState, GameState::Start);

  Manager().SetState(GameState::Running);
  UIManager::Instance()->OnBackButtonClick();
  Step(2);
  EXPECT_EQ(Scene(), "Stage1");
  EXPECT_EQ(Manager().gameState, GameState::Prepare);  // back opens the start screen again

  UIManager::Instance()->OnPlayButtonClick();
  UIManager::Instance()->OnRetryButtonClick();
  Step(2);
  EXPECT_EQ(Manager().gameState, GameState::Start);  // retry goes straight back into play

  UIManager::Instance()->OnSkipButtonClick();
  Step(2);
  EXPECT_EQ(Scene(), "Stage2");
  EXPECT_EQ(Record().level, 1);  // the skipped level counts as passed
  EXPECT_EQ(Manager().GetCurrentLevel(), 2);

  // Level 2 shows no interstitial, so the next level's scene follows at once.
  UIManager::Instance()->OnViewADSToNext(true);
  Step(2);
  EXPECT_EQ(Scene(), "Stage3");
}

TEST_F(LevelFlow, SetStateToTheCurrentStateOnlyLogs) {
  Launch();
  int told = 0;
  struct Listener {
    int* told;
    void On(GameState) { ++*told; }
  } listener{&told};
  MyGameManager::onGameStateChangeHandler.Subscribe(&listener, &Listener::On);
  Log::StartCapture();
  Manager().SetState(GameState::Prepare);
  Manager().SetState(GameState::Start);
  auto lines = Log::StopCapture();
  MyGameManager::onGameStateChangeHandler.Unsubscribe(&listener, &Listener::On);
  EXPECT_EQ(told, 1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "GameState Change:[Prepare TO Prepare]");
  EXPECT_EQ(lines[1].text, "GameState Change:[Prepare TO Start]");
  EXPECT_EQ(lines[2].text, "Screens Enter State:[Start]");
}

TEST_F(LevelFlow, PastTheLastSceneLevelsRotateThroughEverySceneOnce) {
  Launch(10, /*savedLevel=*/9);
  ASSERT_EQ(Scene(), "Stage10");
  WinAndContinue();  // level 10 won: level 11 plays a drawn scene
  EXPECT_EQ(Manager().GetCurrentLevel(), 11);
  const std::string drawn = Scene();
  EXPECT_EQ(Record().RandomLevelList.size(), 9u);

  Manager().ResetCurrentScene(false);  // retry replays the drawn scene
  Step(2);
  EXPECT_EQ(Scene(), drawn);

  std::set<std::string> seen{drawn};
  for (int level = 12; level <= 20; ++level) {
    WinAndContinue();
    EXPECT_EQ(Manager().GetCurrentLevel(), level);
    seen.insert(Scene());
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_TRUE(Record().RandomLevelList.empty());
  WinAndContinue();  // level 21 starts a new rotation
  EXPECT_EQ(Record().RandomLevelList.size(), 9u);
}

TEST_F(LevelFlow, LevelsUpToTheLastSceneLoadTheirOwnScenesWhateverIsDrawn) {
  Launch(10, /*savedLevel=*/2);
  Record().currentRandomLevel = 7;
  Manager().LoadLevel(3);
  Step(2);
  EXPECT_EQ(Scene(), "Stage3");
}

TEST_F(LevelFlow, ALevelPastTheLastSceneWithNothingDrawnLoadsADrawnScene) {
  Launch(10, /*savedLevel=*/14);
  // The upgrade of a new record draws nothing; level 15 still needs a scene that exists.
  EXPECT_NE(Record().currentRandomLevel, 0);
  const std::string scene = Scene();
  ASSERT_EQ(scene.rfind("Stage", 0), 0u);
  int number = std::stoi(scene.substr(5));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 10);
}

TEST_F(LevelFlow, TheShippedBuildListRotatesToo) {
  Launch(0, /*savedLevel=*/1);
  const int n = SceneManager::sceneCountInBuildSettings() - 1;
  ASSERT_GE(n, 2);
  for (int i = 0; i < n; ++i) WinAndContinue();
  EXPECT_EQ(Manager().GetCurrentLevel(), n + 2);
  EXPECT_EQ(Scene().rfind("Stage", 0), 0u);
}

TEST_F(LevelFlow, TheTitleAndTheFloorLabelShowTheLevelBeingPlayed) {
  struct Case {
    const char* scene;
    int savedLevel;
    int shown;
  };
  // The saved level's own scene; a scene opened directly, before and behind the progress.
  for (const Case& c : {Case{"Stage3", 2, 3}, Case{"Stage5", 0, 5}, Case{"Stage2", 9, 2}}) {
    Open(c.scene, c.savedLevel);
    EXPECT_EQ(Manager().GetCurrentLevel(), c.shown) << c.scene;
    EXPECT_EQ(TextAt("Prepare/Title"), "Level " + std::to_string(c.shown)) << c.scene;
    UIManager::Instance()->OnPlayButtonClick();
    Step();
    EXPECT_EQ(TextAt("Start/StartHUD/FloorLabel"), std::to_string(c.shown) + " FLOOR") << c.scene;
  }
  // Won, the level played again leaves the progress where it was.
  Manager().OnGameWin();
  Record().SetLevel(Manager().GetCurrentLevel());
  EXPECT_EQ(Record().level, 9);
}

TEST_F(LevelFlow, TheLevelIsKnownOnEveryFirstFrameWhereverTheManagerStands) {
  // A floor label, the level strip and a skip button shown from the start, before the manager in
  // scene order; the fourth level introduces an item, so its skip button is greyed.
  CopyResources();
  std::ofstream(resources / "Scenes" / "Stage4.json") << R"({"objects": [
    {"prefab": "Prefabs/HUD"},
    {"prefab": "Prefabs/Screens/PrepareHUD", "name": "Shown"},
    {"name": "Floor", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "FloorLabel"}]},
    {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                    {"type": "ADbutton", "fields": {"type": "SKIP_FLOOR"}}]},
    {"prefab": "Prefabs/GameManager", "overrides": [{"path": "", "component": "MyGameManager", "fields": {
      "prepareState": "UI/Screens/Prepare", "startState": "UI/Screens/Start",
      "runningState": "UI/Screens/Running", "FinishedState": "UI/Screens/Finished"}}]}]})";
  Open("Stage4", 3);
  EXPECT_EQ(world->Find("Floor")->GetComponent<Text>()->text(), "4 FLOOR");
  EXPECT_FALSE(world->Find("Skip")->GetComponent<Button>()->interactable);
  GameObject* strip = world->Find("Shown");
  ASSERT_NE(strip, nullptr);
  Transform* current = strip->transform()->Find("LevelStrip/Levels/level4");
  ASSERT_NE(current, nullptr);
  // The strip marks level 4 as the one being played.
  const LevelBar* bar = current->gameObject()->GetComponent<LevelBar>();
  ASSERT_TRUE(bar && bar->pass);
  EXPECT_TRUE(bar->pass->gameObject()->activeSelf());
  EXPECT_NE(bar->pass->GetComponent<BlinkEffect>(), nullptr);
}

TEST_F(LevelFlow, ThePlayButtonStartsOnlyALevelOnItsTitleScreen) {
  Launch();
  for (GameState state : {GameState::Running, GameState::Finished}) {
    Manager().SetState(state);
    UIManager::Instance()->OnPlayButtonClick();
    EXPECT_EQ(Manager().gameState, state);
  }
}

TEST_F(LevelFlow, PauseSavesAndQuitSaves) {
  Launch();
  fs::remove(data.path() / "SAVE");
  world->SetPaused(true);
  EXPECT_TRUE(fs::exists(data.path() / "SAVE"));
  Step(5);  // no per-frame save while paused
  fs::remove(data.path() / "SAVE");
  Step(2);
  EXPECT_FALSE(fs::exists(data.path() / "SAVE"));
  world->SetPaused(false);
  world->Quit();
  EXPECT_TRUE(fs::exists(data.path() / "SAVE"));
}

}  // namespace
}  // namespace tiptoe::testing

namespace tiptoe {
namespace {

TEST(StageNames, OnlyANumberedLevelSceneCarriesALevel) {
  const std::pair<const char*, int> cases[] = {{"Stage1", 1},  {"Stage60", 60},        {"Stage", 0},   {"Stage0", 0},
                                               {"Stage4x", 0}, {"Stagex", 0},          {"Loading", 0}, {"stage4", 0},
                                               {"Stage-3", 0}, {"Stage99999999999", 0}};
  for (const auto& [name, level] : cases) EXPECT_EQ(StageNumber(name), level) << name;
}

}  // namespace
}  // namespace tiptoe
