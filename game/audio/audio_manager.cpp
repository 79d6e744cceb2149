/*
 * Plays the music, one-shot effects and held loops through one surviving player. Awake settles
 * which object that is, and Start builds its pool of voices, so no effect sounds before Start has
 * run. PlayEffect and HoldLoop find the player through Instance and do nothing without one. Play
 * borrows a voice from FreeVoice, while loops_ records the loops that are wanted and Update brings
 * the voices in line with it.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/progress/player_data.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(AudioManager) {
  t.Field("effectVolume", &AudioManager::effectVolume).Range(0, 1);
  t.Method("UpadateMusic", &AudioManager::UpadateMusic);
  // Scenes bind the name PlayEffect to the form that takes a string, since PlayEffect itself takes
  // a SoundEffect.
  t.Method("PlayEffect", &AudioManager::PlayEffectNamed);
}

void AudioManager::Awake() {
  AudioManager* current = Instance();
  // The first object keeps the role and a later one has itself destroyed.
  if (current && current->gameObject() != gameObject()) {
    world()->Destroy(gameObject());
  } else {
    instance_.reset(this);
  }
  world()->DontDestroyOnLoad(gameObject());
  music_.reset(GetComponent<AudioSource>());
  if (!music_) Log::Error(gameObject()->name() + ": AudioManager: no AudioSource for the music on this object");
}

void AudioManager::Start() {
  // A copy that gave way to the surviving player is gone at the end of this frame.
  if (Instance() != this) return;
  // Voices are made once and then reused. They sit on a child object, apart from the music source
  // on this one.
  if (voices_.empty()) {
    GameObject* holder = world()->CreateGameObject("Effects");
    holder->transform()->SetParent(transform(), false);
    for (int i = 0; i < kVoices; ++i) {
      AudioSource* voice = holder->AddComponent<AudioSource>();
      voice->playOnAwake = false;
      voices_.emplace_back(voice);
    }
  }
  UpadateMusic();
}

void AudioManager::UpadateMusic() {
  AudioSource* source = music_.get();
  if (PlayerData::Instance().sound) {
    if (source) source->Play();
    return;
  }
  // Loops stopped here stay in loops_, and Update starts them again once sound is back; one-shots
  // are lost.
  if (source && source->isPlaying()) source->Stop();
  for (const Ref<AudioSource>& voice : voices_)
    if (voice && voice->isPlaying()) voice->Stop();
}

AudioSource* AudioManager::PlayEffect(SoundEffect effect, bool loop) {
  AudioManager* player = Instance();
  return player ? player->Play(effect, loop) : nullptr;
}

AudioSource* AudioManager::Play(SoundEffect effect, bool loop) {
  if (!PlayerData::Instance().sound) return nullptr;
  std::shared_ptr<AudioClip> clip = Clip(effect);
  // No voice is asked for without a clip, so a missing effect does not cut off another one.
  AudioSource* voice = clip ? FreeVoice() : nullptr;
  if (!voice) return nullptr;
  voice->clip = clip;
  // Set on every use because voices are shared: a flag left over from a loop would make a one-shot
  // repeat.
  voice->loop = loop;
  voice->set_volume(effectVolume);
  voice->Play();
  return voice;
}

void AudioManager::PlayEffectNamed(const std::string& name) {
  if (auto effect = SoundEffectByName(name))
    Play(*effect, false);
  else
    Log::Error(gameObject()->name() + ": AudioManager.PlayEffect: no effect named \"" + name + "\"");
}

void AudioManager::HoldLoop(Component& owner, SoundEffect effect, bool on) {
  AudioManager* player = Instance();
  if (!player) return;
  // An entry is found by owner and effect together, so repeating a call with the same `on` changes
  // nothing.
  auto& loops = player->loops_;
  auto it = std::find_if(loops.begin(), loops.end(),
                         [&](const Loop& loop) { return loop.owner.get() == &owner && loop.effect == effect; });
  if (on && it == loops.end()) {
    // The entry is kept even when Play returns null; Update tries again on later frames.
    loops.push_back({Ref<Component>(&owner), effect, Ref<AudioSource>(player->Play(effect, true))});
  } else if (!on && it != loops.end()) {
    if (AudioSource* voice = it->voice.get()) voice->Stop();
    loops.erase(it);
  }
}

void AudioManager::Update() {
  const bool sound = PlayerData::Instance().sound;
  for (auto it = loops_.begin(); it != loops_.end();) {
    Component* owner = it->owner.get();
    // The voice may have been lent to another effect since, so playing alone does not prove it is
    // still this loop's; the loop flag and the clip must match too.
    AudioSource* voice = it->voice.get();
    // A silenced loop lets go of its voice, which a one-shot may then take.
    const bool sounding = voice && voice->isPlaying() && voice->loop && voice->clip == Clip(it->effect);
    if (!owner) {
      if (sounding) voice->Stop();
      it = loops_.erase(it);
      continue;
    }
    // An inactive owner or sound switched off only silences the loop. The entry stays, and the
    // loop starts over when both allow it.
    if (sound && owner->isActiveAndEnabled()) {
      if (!sounding) it->voice.reset(Play(it->effect, true));
    } else {
      if (sounding) voice->Stop();
      it->voice.reset();
    }
    ++it;
  }
}

std::shared_ptr<AudioClip> AudioManager::Clip(SoundEffect effect) {
  auto it = clips_.find(effect);
  if (it != clips_.end()) return it->second;
  std::string error;
  auto clip = AudioClip::Load("Audio/" + std::string(SoundEffectName(effect)), &error);
  if (!clip) Log::Error("sound effect " + std::string(SoundEffectName(effect)) + " missing: " + error);
  // A failed load is stored as null as well, so it is logged once and not tried again.
  clips_[effect] = clip;
  return clip;
}

AudioSource* AudioManager::FreeVoice() {
  // A free voice if there is one; otherwise the one-shot that started first gives way (loops are
  // held by whoever started them and are never cut off).
  AudioSource* oldest = nullptr;
  for (const Ref<AudioSource>& ref : voices_) {
    AudioSource* voice = ref.get();
    if (!voice) continue;
    if (!voice->isPlaying()) return voice;
    // With every voice busy, a one-shot started at 3 gives way before one started at 5. If all are
    // looping, oldest stays null and the new effect is not played.
    if (!voice->loop && (!oldest || voice->startedAt() < oldest->startedAt())) oldest = voice;
  }
  return oldest;
}

}  // namespace tiptoe
