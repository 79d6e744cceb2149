#pragma once
// What the game manager tells the world's listeners (engine/core/world_events.h) about the level
// in play.
#include "game/play/game_state.h"
#include "game/play/loss_cause.h"

namespace tiptoe {

// The level's state changed (sent with the manager's own notification of the change).
struct GameStateChanged {
  GameState state;
};

// The level is decided: sent once, just before the end-of-level screen opens.
struct LevelFinished {
  bool won = false;
  LossCause cause = LossCause::Unexplained;  // Unexplained for a win
  int level = 0;                             // the 1-based level that was played
};

}  // namespace tiptoe
