#pragma once
// What the screen hub's buttons ask of the level flow and of the music. The game manager's library
// links the hub (it switches the hub's screen), so the hub cannot call the manager; the manager
// plugs these in when it is created, as the economy's hooks are plugged in.
//
// The hooks belong to a World, so two worlds in one process (as tests build them) never reach
// each other's manager. A hook that nothing filled is skipped: a scene without a manager has no
// level to start, reload or leave.
#include <functional>
#include <optional>

#include "engine/core/world.h"
#include "game/flow/game_state.h"
#include "game/flow/loss_cause.h"

namespace tiptoe {

class HubHooks : public WorldSystem {
 public:
  explicit HubHooks(World& /*world*/) {}

  // The hooks of the running world; none when no world runs or nothing was plugged into it.
  static HubHooks* Current() {
    World* world = World::Current();
    return world ? world->FindSystem<HubHooks>() : nullptr;
  }

  // MyGameManager.GetCurrentLevel: the 1-based level being played.
  std::function<int()> currentLevel;
  // The level being played; 0 (none) without a manager.
  static int CurrentLevel() {
    HubHooks* hooks = Current();
    return hooks && hooks->currentLevel ? hooks->currentLevel() : 0;
  }
  // MyGameManager.SetState(GameState.Start).
  std::function<void()> startLevel;
  // The static flag MyGameManager.skipPrepare.
  std::function<void(bool)> setSkipPrepare;
  // MyGameManager.ResetCurrentScene(isBack).
  std::function<void(bool)> resetCurrentScene;
  // MyGameManager.GoNextScene.
  std::function<void()> goNextScene;
  // MyGameManager.gameState; none without a manager.
  std::function<std::optional<GameState>()> gameState;
  static std::optional<GameState> CurrentGameState() {
    HubHooks* hooks = Current();
    return hooks && hooks->gameState ? hooks->gameState() : std::nullopt;
  }
  // MyGameManager.GetResult: whether the level being played was won; false without a manager.
  std::function<bool()> gameResult;
  static bool CurrentResult() {
    HubHooks* hooks = Current();
    return hooks && hooks->gameResult && hooks->gameResult();
  }
  // Why the level being played was lost, as the spy tells it; none while nothing was lost or
  // without a spy.
  std::function<std::optional<LossCause>()> lossCause;
  static std::optional<LossCause> CurrentLossCause() {
    HubHooks* hooks = Current();
    return hooks && hooks->lossCause ? hooks->lossCause() : std::nullopt;
  }
  // MyGameManager.OnGameWin: the level counts as won and the end of level follows.
  std::function<void()> gameWin;
  // AudioManager.UpadateMusic: the music follows the sound setting.
  std::function<void()> updateMusic;
};

}  // namespace tiptoe
