#pragma once
// The game's short sounds. Each is the clip Audio/<name> ("Audio/Step" for Step).
#include <optional>
#include <string_view>

namespace tiptoe {

enum class SoundEffect { Step, Alarm, Shock, Door, Key, Trapdoor, Fan, Win, Lose, Click, Coins };

inline constexpr SoundEffect kAllSoundEffects[] = {
    SoundEffect::Step, SoundEffect::Alarm,    SoundEffect::Shock, SoundEffect::Door,
    SoundEffect::Key,  SoundEffect::Trapdoor, SoundEffect::Fan,   SoundEffect::Win,
    SoundEffect::Lose, SoundEffect::Click,    SoundEffect::Coins,
};

std::string_view SoundEffectName(SoundEffect effect);
std::optional<SoundEffect> SoundEffectByName(std::string_view name);

}  // namespace tiptoe
