/*
 * Connects a World's button feedback and its gold and sound setting events to AudioManager,
 * through callbacks that keep no state of their own.
 */
#include "game/audio/audio_hooks.h"

#include "engine/core/world.h"
#include "engine/core/world_events.h"
#include "engine/ui/button_feedback.h"
#include "game/audio/audio_manager.h"
#include "game/progress/economy_events.h"

namespace tiptoe {
namespace {

// The change is not looked at, so spending sounds the same as earning.
void PlayCoins(const GoldChanged& /*change*/) { AudioManager::PlayEffect(SoundEffect::Coins); }

void FollowSoundSetting(const SoundSettingChanged& /*change*/) {
  if (AudioManager* music = AudioManager::Instance()) music->UpadateMusic();
}

}  // namespace

void InstallAudioHooks(World& world) {
  // Assigned rather than subscribed, so it replaces the callback set before and needs no removal
  // first.
  world.GetSystem<ButtonFeedback>().pressed = [] { AudioManager::PlayEffect(SoundEffect::Click); };
  Notification<const GoldChanged&>& gold = world.GetSystem<WorldEvents>().Of<GoldChanged>();
  gold.Unsubscribe(&PlayCoins);  // installing twice still plays one sound
  gold.Subscribe(&PlayCoins);
  Notification<const SoundSettingChanged&>& sound = world.GetSystem<WorldEvents>().Of<SoundSettingChanged>();
  sound.Unsubscribe(&FollowSoundSetting);
  sound.Subscribe(&FollowSoundSetting);
}

}  // namespace tiptoe
