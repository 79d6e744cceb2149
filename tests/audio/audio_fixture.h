#pragma once
// The shipped game in a headless World: the loading scene, then the saved level's scene, with a
// fresh record and data folder. Without a sound device the music player and its voices keep their
// state on the clock, which is what these tests look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/setup/registration.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class ShippedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    MyGameManager::skipPrepare = false;
    CameraMgr::s_bReturnFlag = false;
    world = std::make_unique<World>();
    std::string error;
    ASSERT_TRUE(PrepareWorld(*world, &error)) << error;
    ASSERT_TRUE(world->LoadSceneNow("Loading", &error)) << error;
    Step(2);  // the loading scene asks for the level scene, whose first frame follows
    ASSERT_EQ(world->activeSceneName(), "Stage1");
    ASSERT_NE(AudioManager::Instance(), nullptr);
  }
  void TearDown() override {
    world.reset();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
  }
  AudioSource& Music() { return *AudioManager::Instance()->music(); }
  UIManager& Hub() { return *UIManager::Instance(); }
  // The voices now sounding, by clip ("Audio/Key").
  int Sounding(const std::string& clip) {
    int n = 0;
    for (const Ref<AudioSource>& voice : AudioManager::Instance()->voices())
      if (voice && voice->isPlaying() && voice->clip && voice->clip->name() == clip) ++n;
    return n;
  }
  int SoundingAtAll() {
    int n = 0;
    for (const Ref<AudioSource>& voice : AudioManager::Instance()->voices())
      if (voice && voice->isPlaying()) ++n;
    return n;
  }

  TempDataFolder data;
  std::unique_ptr<World> world;
};

}  // namespace tiptoe::testing
