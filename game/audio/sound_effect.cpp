/*
 * Turns effects into names and back. The switch is the only list of names: the reverse lookup
 * passes each listed effect through it and compares, so the two directions cannot disagree.
 */
#include "game/audio/sound_effect.h"

namespace tiptoe {

std::string_view SoundEffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Step:
      return "Step";
    case SoundEffect::Alarm:
      return "Alarm";
    case SoundEffect::Shock:
      return "Shock";
    case SoundEffect::Door:
      return "Door";
    case SoundEffect::Key:
      return "Key";
    case SoundEffect::Trapdoor:
      return "Trapdoor";
    case SoundEffect::Fan:
      return "Fan";
    case SoundEffect::Win:
      return "Win";
    case SoundEffect::Lose:
      return "Lose";
    case SoundEffect::Click:
      return "Click";
    case SoundEffect::Coins:
      return "Coins";
  }
  return "";
}

std::optional<SoundEffect> SoundEffectByName(std::string_view name) {
  // An effect left out of kAllSoundEffects is not found here even if the switch names it. Case
  // counts: "door" finds nothing.
  for (SoundEffect effect : kAllSoundEffects)
    if (SoundEffectName(effect) == name) return effect;
  return std::nullopt;
}

}  // namespace tiptoe
