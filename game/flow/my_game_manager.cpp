#include "game/flow/my_game_manager.h"

#include <string>
#include <string_view>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world_events.h"
#include "game/audio/audio_manager.h"
#include "game/camera/camera_mgr.h"
#include "game/play/level_events.h"
#include "game/play/stage_names.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/game_user_info.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(MyGameManager) {
  t.Field("prepareState", &MyGameManager::prepareState);
  t.Field("startState", &MyGameManager::startState);
  t.Field("runningState", &MyGameManager::runningState);
  t.Field("FinishedState", &MyGameManager::FinishedState);
  t.Method("SetState", &MyGameManager::SetState);
  t.Method("OnGameWin", &MyGameManager::OnGameWin);
  t.Method("OnGameLose", &MyGameManager::OnGameLose);
  t.Method("GoNextScene", &MyGameManager::GoNextScene);
  t.Method("LoadSaveLevel", &MyGameManager::LoadSaveLevel);
}

namespace {
// Level scenes are "Stage1" .. "StageN" after "Loading" in the build list.
int LevelSceneCount() { return SceneManager::sceneCountInBuildSettings() - 1; }

}  // namespace

void MyGameManager::Awake() {
  instance_.reset(this);
  PlayerData = &tiptoe::PlayerData::Instance();
  // Known from creation on, so that the labels, the level strip and the skip button read the level
  // on their first frame wherever the manager stands in the scene.
  currentStage = LevelOfScene(world()->activeSceneName());
  GameUserInfo::instance().init();
  SDKManager& sdk = SDKManager::instance();
  // Level events carry the level being played, which only the current manager knows.
  sdk.currentLevelSource = []() -> std::optional<int> {
    if (MyGameManager* manager = Instance()) return manager->GetCurrentLevel();
    return std::nullopt;
  };
  sdk.init();
  LevelFlow::Enlist(*world(), *this);
}

void MyGameManager::OnDestroy() { LevelFlow::Leave(*world(), *this); }

void MyGameManager::StartLevel() {
  // The play button belongs to the title screen; a decided level is not started again.
  if (gameState == GameState::Prepare) SetState(GameState::Start);
}

void MyGameManager::Start() {
  if (SceneManager::GetActiveSceneName() == LOADING) {
    LoadSaveLevel();
    return;
  }
  SDKManager::instance().sendCommActEvent("active_user");
  SDKManager::instance().hideSplash();
  PlayerData->LevelStartReset();
  PlayerData->CheckDailyReset();
  InitStateMapping();
  InitState();
}

void MyGameManager::Update() {
  // Nothing is saved here between pause and resume; the pause handler has already called Save.
  if (!IsApplicationPaused) PlayerData->SaveDirty();
}

void MyGameManager::OnApplicationPause(bool paused) {
  if (paused) {
    IsApplicationPaused = true;
    PlayerData->Save();
  } else {
    IsApplicationPaused = false;
    if (UIManager* hub = UIManager::Instance()) hub->ShowOfflineReward();
  }
}

void MyGameManager::OnApplicationQuit() { PlayerData->Save(); }

void MyGameManager::InitStateMapping() {
  UIStates[GameState::Prepare] = prepareState;
  UIStates[GameState::Start] = startState;
  UIStates[GameState::Running] = runningState;
  UIStates[GameState::Finished] = FinishedState;
}

void MyGameManager::InitState() {
  // Sets the field directly, so listeners are not told of the opening state. SetState would not do
  // for Prepare: gameState already has that value, and it would return early.
  gameState = skipPrepare ? GameState::Start : GameState::Prepare;
  // The flag is static and outlives the scene, so later level scenes open in Start unless the
  // setSkipPrepare hook clears it again.
  skipPrepare = true;
  auto it = UIStates.find(gameState);
  if (it != UIStates.end() && it->second)
    if (UIManager* hub = UIManager::Instance()) hub->SetState(it->second.get());
}

void MyGameManager::SetState(GameState state) {
  Log::Info("GameState Change:[" + EnumToString(gameState) + " TO " + EnumToString(state) + "]");
  // Repeating the current state has no effect beyond the log line, so the result sound and the
  // notification are not repeated.
  if (state == gameState) return;
  gameState = state;
  if (state == GameState::Finished) AudioManager::PlayEffect(gameResult ? SoundEffect::Win : SoundEffect::Lose);
  // Listeners run after gameState has changed but before the screen switches, so they read the new
  // state while the old screen is still entered.
  OnGameStateChange(state);
  auto it = UIStates.find(state);
  if (it != UIStates.end() && it->second)
    if (UIManager* hub = UIManager::Instance()) hub->SetState(it->second.get());
}

void MyGameManager::OnGameStateChange(GameState state) {
  onGameStateChangeHandler.Raise(state);
  world()->GetSystem<WorldEvents>().Publish(GameStateChanged{state});
}

void MyGameManager::OnGameWin() { Finish(true, LossCause::Unexplained); }

void MyGameManager::OnGameLose(LossCause cause) { Finish(false, cause); }

void MyGameManager::Finish(bool won, LossCause cause) {
  if (gameState == GameState::Finished) return;
  gameResult = won;
  lossCause = won ? LossCause::Unexplained : cause;
  world()->GetSystem<WorldEvents>().Publish(LevelFinished{won, lossCause, currentStage});
  SetState(GameState::Finished);
}

void MyGameManager::LoadSaveLevel() {
  currentStage = PlayerData->level + 1;
  LoadLevel(currentStage);
}

void MyGameManager::GoNextScene() {
  SDKManager::instance().sendGameActEvent("next");
  SDKManager::instance().CloseAd();
  PlayerData->getChance = false;
  const int n = LevelSceneCount();
  // True when the next level lies past the last level scene: with 20 scenes, leaving level 20
  // gives 21 > 20. Drawing here gives each further level a new draw, while LoadLevel draws only if
  // no number is stored.
  if (n > 0 && currentStage + 1 > n) {
    PlayerData->GenerateRandomLevels(n);
    PlayerData->GenerateRandomLevel();
  }
  // The argument only picks the scene; the manager there takes its level number from
  // PlayerData->level in Start.
  LoadLevel(currentStage + 1);
}

void MyGameManager::ResetCurrentScene(bool isBack) {
  if (!isBack) SDKManager::instance().CloseAd();
  if (isBack && gameState == GameState::Running) CameraMgr::s_bReturnFlag = true;
  // Reloads the same level; past the last level scene this reuses the stored draw, so a retry
  // keeps its scene.
  LoadLevel(currentStage);
}

int MyGameManager::LevelOfScene(const std::string& sceneName) const {
  const int saved = PlayerData->level + 1;
  const int own = StageNumber(sceneName);
  // The saved level plays this scene, or the scene was opened directly (a designer's --scene),
  // and then it is its own level.
  if (own == 0 || SceneOfLevel(saved) == own) return saved;
  return own;
}

int MyGameManager::SceneOfLevel(int level) const {
  const int n = LevelSceneCount();
  if (n < 1 || level <= n) return level;
  const int drawn = PlayerData->currentRandomLevel;
  // A number stored by a build with more level scenes stands for a scene of the rotation.
  return drawn >= 1 && drawn <= n ? drawn : (level - 1) % n + 1;
}

void MyGameManager::LoadLevel(int level) {
  const int n = LevelSceneCount();
  if (n < 1) {
    Log::Error("LoadLevel: the build list holds no level scenes");
    return;
  }
  if (level > n) {
    // Past the last level scene the level plays a drawn scene. A record without a drawn number
    // (killed between the draw and the next save) draws one now rather than asking for a scene
    // that does not exist.
    if (PlayerData->currentRandomLevel == 0) {
      PlayerData->GenerateRandomLevels(n);
      PlayerData->GenerateRandomLevel();
    }
    const int drawn = PlayerData->currentRandomLevel;
    if (drawn < 1 || drawn > n)
      Log::Error("LoadLevel: stored scene number " + std::to_string(drawn) + " is not a level scene");
  }
  SceneManager::LoadScene(STAGE_PREFIX + std::to_string(SceneOfLevel(level)));
}

}  // namespace tiptoe
