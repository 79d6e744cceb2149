/*
 * Resets process-wide state item by item; another static that outlives a world needs its own line
 * here, or its value reaches the next run. The settings are reloaded at once, so the data path
 * must already be the new one.
 */
#include "app/setup/fresh_start.h"

#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/game_user_info.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

void ForgetPreviousRun(uint32_t seed) {
  PlayerPrefs::Reload();
  PlayerData::ResetInstanceForTests();
  GameUserInfo::ResetInstanceForTests();
  SDKManager::ResetInstanceForTests();
  MyGameManager::skipPrepare = false;
  CameraMgr::s_bReturnFlag = false;
  UIManager::ViewADTimes = 0;
  Input::Reset();
  Random::InitState(seed);
}

}  // namespace tiptoe
