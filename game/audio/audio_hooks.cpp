/*
 * Sets the click effect on a world's button feedback and wraps its gold hook to play the coins as
 * well.
 */
#include "game/audio/audio_hooks.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/button_feedback.h"
#include "game/audio/audio_manager.h"
#include "game/progress/economy_hooks.h"

namespace tiptoe {

void InstallAudioHooks(World& world) {
  world.GetSystem<ButtonFeedback>().pressed = [] { AudioManager::PlayEffect(SoundEffect::Click); };
  EconomyHooks& economy = world.GetSystem<EconomyHooks>();
  // The earlier hook moves into the new one and runs first. Installing twice would play the coins
  // twice.
  economy.goldChanged = [before = std::move(economy.goldChanged)] {
    if (before) before();
    AudioManager::PlayEffect(SoundEffect::Coins);
  };
}

}  // namespace tiptoe
