#pragma once
// The component every scene carries: it owns the game state of the level being played, tells
// listeners of each change, shows the screen of each state, knows the level number, records the
// result, loads level scenes and drives the saving of the progress record. It is the level flow
// the screens ask (LevelFlow) and tells the world when the level is decided (LevelFinished).
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "game/play/game_state.h"
#include "game/play/level_flow.h"
#include "game/play/loss_cause.h"
#include "game/play/stage_names.h"
#include "game/states/as_state.h"

namespace tiptoe {

class PlayerData;

class MyGameManager : public Component, public LevelFlow {
  TIPTOE_COMPONENT(MyGameManager, Component)

 public:
  static constexpr const char* LOADING = "Loading";
  static constexpr const char* STAGE_PREFIX = kStagePrefix.data();

  // The manager of the current scene (none once it is destroyed).
  static MyGameManager* Instance() { return instance_.get(); }
  // Told of every effective state change; outlives scene loads.
  static inline Notification<GameState> onGameStateChangeHandler;
  // When true, a freshly loaded level scene opens in Start instead of Prepare.
  static inline bool skipPrepare = false;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SetState(GameState state);
  void OnGameStateChange(GameState state);
  int GetCurrentLevel() const override { return currentStage; }
  GameState GetGameState() const override { return gameState; }
  bool GetResult() const { return gameResult; }
  // The level is decided, won or lost and why; a decided level keeps its result.
  void OnGameWin() override;
  void OnGameLose(LossCause cause = LossCause::Unexplained);
  void StartLevel() override;
  void SetSkipPrepare(bool skip) override { skipPrepare = skip; }
  void LoadSaveLevel();
  void GoNextScene() override;
  void ResetCurrentScene(bool isBack) override;
  void LoadLevel(int level);
  // The scene number level `level` plays (past the last level scene, the drawn one).
  int SceneOfLevel(int level) const;
  // The level a scene plays: the saved level's next when that is the level it plays, else the
  // scene's own number (a level opened directly); the saved level's next for other scenes.
  int LevelOfScene(const std::string& sceneName) const;
  void InitStateMapping();
  void InitState();

  // Screens of the four states, set in the scene.
  Ref<ASState> prepareState, startState, runningState, FinishedState;
  std::map<GameState, Ref<ASState>> UIStates;
  GameState gameState = GameState::Prepare;
  tiptoe::PlayerData* PlayerData = nullptr;  // the progress record
  int currentStage = 0;
  bool gameResult = false;
  LossCause lossCause = LossCause::Unexplained;  // why the level was lost
  bool IsApplicationPaused = false;

 private:
  void Finish(bool won, LossCause cause);

  static inline Ref<MyGameManager> instance_;
};

}  // namespace tiptoe
