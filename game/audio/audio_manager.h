#pragma once
// The music player: one piece of background music from the audio source on its own object,
// switched by the progress record's `sound` setting. The first one created survives scene loads;
// copies in later scenes remove themselves, so the music runs on across levels.
//
// It also plays the game's short effects (footsteps, the alarm, doors ...) on a few voices of its
// own, under the same `sound` setting. Callers use the static PlayEffect, which does nothing
// without a music player (tests, tools, a scene that has none) or while sound is off.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/desktop/audio_clip.h"
#include "engine/desktop/audio_source.h"
#include "game/audio/sound_effect.h"

namespace tiptoe {

class AudioManager : public Component {
  TIPTOE_COMPONENT(AudioManager, Component)

 public:
  // Voices for effects: enough for a burst of steps, a door and a jingle at once.
  static constexpr int kVoices = 8;

  static AudioManager* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;

  // Applies the `sound` setting: on starts the music from its beginning; off stops it, and any
  // effect still sounding.
  void UpadateMusic();

  // Plays `effect` once (or, with `loop`, until the returned voice is stopped) when sound is on.
  // The voice playing it, or none: no music player, sound off, or the clip is missing.
  static AudioSource* PlayEffect(SoundEffect effect, bool loop = false);
  AudioSource* Play(SoundEffect effect, bool loop);
  // For level events bound in scene files: the effect by its name ("Door").
  void PlayEffectNamed(const std::string& name);

  // Keeps `effect` looping on behalf of `owner` (a running fan) while `on`, one loop per owner
  // and effect; off stops it. The loop falls silent while its owner is inactive or sound is off
  // and sounds again when both are back; it ends for good with its owner.
  static void HoldLoop(Component& owner, SoundEffect effect, bool on);
  void Update() override;

  // Scene data: how loud the effects are next to the music.
  float effectVolume = 0.8f;

  AudioSource* music() const { return music_.get(); }
  const std::vector<Ref<AudioSource>>& voices() const { return voices_; }

 private:
  std::shared_ptr<AudioClip> Clip(SoundEffect effect);
  AudioSource* FreeVoice();

  struct Loop {
    Ref<Component> owner;
    SoundEffect effect;
    Ref<AudioSource> voice;
  };

  static inline Ref<AudioManager> instance_;
  std::vector<Loop> loops_;
  Ref<AudioSource> music_;
  std::vector<Ref<AudioSource>> voices_;
  // A clip that could not be loaded stays here as none, so that it is reported once.
  std::map<SoundEffect, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace tiptoe
