#pragma once
// The game as it starts: every game type registered and the shipped tables loaded into a fresh
// World, on a fresh data folder with no record, no store and no SDK left from another test.
#include <gtest/gtest.h>

#include <string>

#include "app/setup/lasting_services.h"
#include "app/setup/registration.h"
#include "engine/core/settings.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/services/game_user_info.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class ShippedWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Reload();
    PlayerData::ResetInstanceForTests();
    GameUserInfo::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    MyGameManager::skipPrepare = false;
    CameraMgr::s_bReturnFlag = false;
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  }
  void TearDown() override {
    SDKManager::ResetInstanceForTests();
    GameUserInfo::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
  }
  // Enters the game at `scene`, as the command line's --scene does.
  void Open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(OpenFirstScene(world, scene, &error)) << error;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
  }

  // The folder first, so that whatever the World writes as it goes lands in it.
  TempDataFolder data;
  World world;
};

}  // namespace tiptoe::testing
