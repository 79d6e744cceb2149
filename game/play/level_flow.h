#pragma once
// What the screens and buttons ask of the level in play. The game manager implements it and lists
// itself in its world from its creation to its destruction; the one listed last is the current
// scene's. A continuation that runs after its scene is gone (an advert closing late) reaches the
// manager that is current then. A world without a manager has none, and its buttons do nothing to
// the level.
#include "game/play/game_state.h"

namespace tiptoe {

class World;

class LevelFlow {
 public:
  // The level flow of `world`, or of the running world; none without a manager.
  static LevelFlow* Of(const World* world);
  static LevelFlow* Current();
  // The 1-based level being played, 0 without a manager.
  static int CurrentLevel();

  static void Enlist(World& world, LevelFlow& flow);
  static void Leave(World& world, LevelFlow& flow);

  virtual int GetCurrentLevel() const = 0;
  virtual GameState GetGameState() const = 0;
  // The title screen's play button: the level starts (from its title screen only).
  virtual void StartLevel() = 0;
  // Whether the next level scene opens on its start screen instead of its title.
  virtual void SetSkipPrepare(bool skip) = 0;
  virtual void ResetCurrentScene(bool isBack) = 0;
  virtual void GoNextScene() = 0;
  // The level counts as won and the end of level follows.
  virtual void OnGameWin() = 0;

 protected:
  virtual ~LevelFlow() = default;
};

}  // namespace tiptoe
