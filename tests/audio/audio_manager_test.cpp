// The music player of the shipped scenes: one piece that survives level loads, switched by the
// sound setting from the hub's sound button.
#include "tests/audio/audio_fixture.h"

namespace tiptoe::testing {
namespace {

using MusicTest = ShippedGame;

TEST_F(MusicTest, OnePlayerStartsWithTheGameAndPlaysOnAcrossLevelLoadsWithoutRestarting) {
  AudioManager* first = AudioManager::Instance();
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Music().loop);
  ASSERT_NE(Music().clip, nullptr);
  EXPECT_EQ(Music().clip->name(), "Audio/Music");
  const float startedAt = Music().startedAt();

  // Stage1 carries its own music player, as the loading scene did: it gives way.
  EXPECT_EQ(world->FindObjectsOfType<AudioManager>().size(), 1u);
  Step(30);
  MyGameManager::Instance()->OnGameWin();
  PlayerData::Instance().SetLevel(1);
  MyGameManager::Instance()->GoNextScene();
  Step(2);
  ASSERT_EQ(world->activeSceneName(), "Stage2");
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(world->FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().startedAt(), startedAt);  // not started again by the new scene
}

TEST_F(MusicTest, TheSoundButtonStopsTheMusicAtOnceAndStartsItAgainFromItsBeginning) {
  Step(40);
  Hub().OnSoundSettingClick();
  EXPECT_FALSE(PlayerData::Instance().sound);
  EXPECT_FALSE(Music().isPlaying());
  Step(20);
  EXPECT_FALSE(Music().isPlaying());

  Hub().OnSoundSettingClick();
  EXPECT_TRUE(PlayerData::Instance().sound);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().startedAt(), world->unscaledTime());
}

TEST_F(MusicTest, ALevelOpenedWithSoundOffStaysSilentUntilTheSwitchIsTurnedOn) {
  Hub().OnSoundSettingClick();
  MyGameManager::Instance()->ResetCurrentScene(false);
  Step(2);
  EXPECT_FALSE(Music().isPlaying());
  Hub().OnSoundSettingClick();
  EXPECT_TRUE(Music().isPlaying());
}

}  // namespace
}  // namespace tiptoe::testing
