// The short effects: played where their events happen, on the music player's voices, and never
// while sound is off.
#include "engine/core/transform.h"
#include "engine/input/haptics.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/audio/footsteps.h"
#include "game/player/player.h"
#include "tests/audio/audio_fixture.h"

namespace tiptoe::testing {
namespace {

using EffectsTest = ShippedGame;

Button* PlayButton(World& world) {
  GameObject* play = world.Find("PlayButton");
  return play ? play->GetComponent<Button>() : nullptr;
}

TEST_F(EffectsTest, EachEffectPlaysItsOwnClipOnceAndNoneWhileSoundIsOff) {
  for (SoundEffect effect : kAllSoundEffects) {
    const std::string clip = "Audio/" + std::string(SoundEffectName(effect));
    AudioSource* voice = AudioManager::PlayEffect(effect);
    ASSERT_NE(voice, nullptr) << clip;
    EXPECT_EQ(voice->clip->name(), clip);
    EXPECT_FALSE(voice->loop);
    EXPECT_GE(Sounding(clip), 1) << clip;
  }
  Hub().OnSoundSettingClick();  // off: what still sounds stops with the music
  EXPECT_EQ(SoundingAtAll(), 0);
  for (SoundEffect effect : kAllSoundEffects) EXPECT_EQ(AudioManager::PlayEffect(effect), nullptr);
  ASSERT_NE(PlayButton(*world), nullptr);
  PlayButton(*world)->Press();
  EXPECT_EQ(SoundingAtAll(), 0);
}

TEST_F(EffectsTest, ButtonsClickAndTheEndOfALevelPlaysTheWinOrTheLossJingle) {
  ASSERT_NE(PlayButton(*world), nullptr);
  PlayButton(*world)->Press();
  EXPECT_EQ(Sounding("Audio/Click"), 1);
  MyGameManager::Instance()->OnGameWin();
  EXPECT_EQ(Sounding("Audio/Win"), 1);
  EXPECT_EQ(Sounding("Audio/Lose"), 0);

  MyGameManager::Instance()->ResetCurrentScene(false);
  Step(2);
  MyGameManager::Instance()->SetState(GameState::Running);
  MyGameManager::Instance()->OnGameLose();
  EXPECT_EQ(Sounding("Audio/Lose"), 1);
}

TEST_F(EffectsTest, GoldPaidIsCountedOutInCoins) {
  PlayerData::Instance().AddGold(50);
  EXPECT_EQ(Sounding("Audio/Coins"), 1);
}

TEST_F(EffectsTest, ABusyMixerCutsTheOldestOneShotButNeverALoop) {
  AudioSource* fan = AudioManager::PlayEffect(SoundEffect::Fan, true);
  ASSERT_NE(fan, nullptr);
  for (int i = 0; i < AudioManager::kVoices * 2; ++i) {
    EXPECT_NE(AudioManager::PlayEffect(SoundEffect::Step), nullptr);
    Step();
  }
  EXPECT_TRUE(fan->isPlaying());
  EXPECT_EQ(fan->clip->name(), "Audio/Fan");
  Step(120);
  EXPECT_TRUE(fan->isPlaying());  // a loop plays until its owner stops it
  fan->Stop();
  EXPECT_EQ(SoundingAtAll(), 0);
}

TEST_F(EffectsTest, TheSpyStepsInTimeWithItsWalkAndNotWhileStandingOrShocked) {
  Player* spy = Player::Instance();
  ASSERT_NE(spy, nullptr);
  MyGameManager::Instance()->SetState(GameState::Start);
  Step(60);  // lands on the floor
  ASSERT_TRUE(spy->isOnGound);
  auto stepsWhile = [&](int frames, auto&& each) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
      each();
      Step();
      if (Sounding("Audio/Step") > 0) {
        ++steps;
        for (const Ref<AudioSource>& voice : AudioManager::Instance()->voices())
          if (voice && voice->clip && voice->clip->name() == "Audio/Step") voice->Stop();
      }
    }
    return steps;
  };
  EXPECT_EQ(stepsWhile(60, [] {}), 0);
  auto* body = spy->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Two units a second for a second: a step every half unit.
  const int walking = stepsWhile(60, [&] { body->set_velocity({2, body->velocity().y, 0}); });
  EXPECT_GE(walking, 3);
  EXPECT_LE(walking, 5);
  spy->OnBeShock();
  EXPECT_EQ(Sounding("Audio/Shock"), 1);
  EXPECT_EQ(stepsWhile(30, [&] { body->set_velocity({2, body->velocity().y, 0}); }), 0);
}

TEST(FootstepsTest, AStepForEveryStrideWalkedAndNoneStandingStill) {
  struct Case {
    float speed;
    int frames;
    int steps;
  } cases[] = {
      {0.0f, 600, 0},   // standing
      {0.15f, 600, 0},  // drifting below walking pace
      {2.0f, 60, 4},    // 2 units in a second: the first stride is shorter, so 4 steps
      {4.0f, 60, 8},   {1.0f, 60, 2},
  };
  for (const Case& c : cases) {
    Footsteps feet;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += feet.Advance(c.speed, 1.0f / 60.0f);
    EXPECT_EQ(steps, c.steps) << "speed " << c.speed;
  }
  Footsteps feet;
  EXPECT_TRUE(feet.Advance(2.0f, 5.0f));   // a long frame is one step, not ten
  EXPECT_FALSE(feet.Advance(2.0f, 0.0f));  // a paused frame walks nowhere
}

using VibrationTest = ShippedGame;

TEST_F(VibrationTest, TheVibrationButtonSilencesTheSpysBumpsUntilItIsTurnedOnAgain) {
  int ticks = 0;
  Haptics::SetBackend([&] { ++ticks; });
  Player* spy = Player::Instance();
  ASSERT_NE(spy, nullptr);
  GameObject* wall = world->CreateGameObject("Wall");
  Collision bump;
  bump.gameObject = wall;
  Hub().OnVibrationSettingClick();
  spy->OnCollisionEnter(bump);
  spy->OnCollisionEnter(bump);
  EXPECT_EQ(ticks, 0);
  Hub().OnVibrationSettingClick();
  spy->OnCollisionEnter(bump);
  EXPECT_EQ(ticks, 1);
  Haptics::SetBackend(nullptr);
}

}  // namespace
}  // namespace tiptoe::testing

namespace tiptoe::testing {
namespace {

TEST_F(EffectsTest, AHeldLoopSoundsWhileItsOwnerRunsAndEndsWithIt) {
  GameObject* fanObject = world->CreateGameObject("Fan");
  // Any component can hold a loop; the fan's own is another part of the game.
  Component* fan = fanObject->AddComponent<AudioSource>();
  AudioManager::HoldLoop(*fan, SoundEffect::Fan, true);
  EXPECT_EQ(Sounding("Audio/Fan"), 1);                   // at once
  AudioManager::HoldLoop(*fan, SoundEffect::Fan, true);  // held once, however often it is asked
  Step();
  EXPECT_EQ(Sounding("Audio/Fan"), 1);
  AudioManager::HoldLoop(*fan, SoundEffect::Fan, false);
  EXPECT_EQ(Sounding("Audio/Fan"), 0);

  AudioManager::HoldLoop(*fan, SoundEffect::Fan, true);
  Hub().OnSoundSettingClick();  // off
  Step(2);
  EXPECT_EQ(Sounding("Audio/Fan"), 0);
  Hub().OnSoundSettingClick();  // on: the fan is still running, so it is heard again
  Step();
  EXPECT_EQ(Sounding("Audio/Fan"), 1);
  fanObject->SetActive(false);
  Step();
  EXPECT_EQ(Sounding("Audio/Fan"), 0);
  fanObject->SetActive(true);
  Step();
  EXPECT_EQ(Sounding("Audio/Fan"), 1);

  world->Destroy(fanObject);  // a scene load takes the fan with it; the music player stays
  Step(2);
  EXPECT_EQ(Sounding("Audio/Fan"), 0);
  Step(120);
  EXPECT_EQ(Sounding("Audio/Fan"), 0);
}

}  // namespace
}  // namespace tiptoe::testing
