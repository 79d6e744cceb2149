#include "game/audio/audio_hooks.h"

#include "engine/core/world.h"
#include "engine/core/world_events.h"
#include "engine/ui/button_feedback.h"
#include "game/audio/audio_manager.h"
#include "game/progress/economy_events.h"

namespace tiptoe {
namespace {

void PlayCoins(const GoldChanged& /*change*/) { AudioManager::PlayEffect(SoundEffect::Coins); }

}  // namespace

void InstallAudioHooks(World& world) {
  world.GetSystem<ButtonFeedback>().pressed = [] { AudioManager::PlayEffect(SoundEffect::Click); };
  Notification<const GoldChanged&>& gold = world.GetSystem<WorldEvents>().Of<GoldChanged>();
  gold.Unsubscribe(&PlayCoins);  // installing twice still plays one sound
  gold.Subscribe(&PlayCoins);
}

}  // namespace tiptoe
