/*
 * Reads the outcome from the MyGameManager singleton, where gameResult counts only once gameState
 * is Finished.
 */
#include "app/replay/default_end_probe.h"

#include "game/flow/my_game_manager.h"

namespace tiptoe {

std::string DefaultEndProbe(World&) {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || manager->gameState != GameState::Finished) return "";
  return manager->gameResult ? "won" : "lost";
}

}  // namespace tiptoe
