#pragma once
// What the game keeps outside the World, in statics, taken along by world snapshots
// (engine/core/world_snapshot.h): the progress record (written while a level is played), the
// subscribers of the game's static notifications (objects join and leave them as they come and
// go), and the flags the design names as statics. A LevelRun makes it with its world.
#include <memory>

#include "engine/core/world.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

class GameStaticsKeeper : public WorldSystem {
 public:
  explicit GameStaticsKeeper(World& /*world*/) {}

  std::unique_ptr<SystemState> SaveState() override {
    return std::make_unique<KeptState<Statics>>(
        Statics{PlayerData::Instance(), MyGameManager::onGameStateChangeHandler, MyGameManager::skipPrepare,
                CameraMgr::s_bReturnFlag, UIManager::onGoldChangedHandler, UIManager::onItemChangedHandler,
                UIManager::onChanceChangedHandler, UIManager::onChanceChangedAnimHandler,
                UIManager::onSkinChangedHandler, UIManager::onPurchaseRemoveADSHandler});
  }
  void RestoreState(const SystemState& state) override {
    const Statics& s = static_cast<const KeptState<Statics>&>(state).value;
    PlayerData::Instance() = s.record;
    MyGameManager::onGameStateChangeHandler = s.gameState;
    MyGameManager::skipPrepare = s.skipPrepare;
    CameraMgr::s_bReturnFlag = s.returnFlag;
    UIManager::onGoldChangedHandler = s.gold;
    UIManager::onItemChangedHandler = s.item;
    UIManager::onChanceChangedHandler = s.chance;
    UIManager::onChanceChangedAnimHandler = s.chanceAnimation;
    UIManager::onSkinChangedHandler = s.skin;
    UIManager::onPurchaseRemoveADSHandler = s.removeAds;
  }

 private:
  struct Statics {
    PlayerData record;
    Notification<GameState> gameState;
    bool skipPrepare, returnFlag;
    EventHandler gold, item, chance;
    AnimationHandler chanceAnimation;
    EventHandler skin, removeAds;
  };
};

}  // namespace tiptoe
