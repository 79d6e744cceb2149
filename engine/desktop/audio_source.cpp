/*
 * Keeps a clip's playing state on the World's unscaled clock and, when the World has an open
 * AudioOutput, sounds the clip on one of its channels. Play records the start and asks for a
 * channel; when no device is open it leaves the clip marked unheard, and Update hands it over once
 * one is. Update also drops the state of a clip that has finished, while Stop clears it at once.
 */
#include "engine/desktop/audio_source.h"

#include "engine/core/codecs.h"
#include "engine/core/world.h"
#include "engine/desktop/audio_output.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume).Range(0, 1);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::mute);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
}

float AudioSource::Now() const { return world() ? world()->unscaledTime() : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  playing_ = true;
  startedAt_ = Now();
  // Later calls use this reference, so changing the `clip` field mid-play does not affect the
  // sound already started.
  playingClip_ = clip;
  unheard_ = true;
  if (World* w = world())
    if (auto* out = w->FindSystem<AudioOutput>(); out && out->isOpen()) {
      unheard_ = false;
      channel_ = out->Play(*clip, loop, mute ? 0.0f : volume);
    }
}

void AudioSource::Stop() {
  if (channel_ >= 0)
    if (World* w = world())
      if (auto* out = w->FindSystem<AudioOutput>()) out->Stop(channel_);
  channel_ = -1;
  playing_ = false;
  unheard_ = false;
  playingClip_.reset();
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !playingClip_) return false;
  if (channel_ >= 0)
    if (World* w = world())
      if (auto* out = w->FindSystem<AudioOutput>(); out && out->isOpen())
        return out->IsPlaying(channel_, *playingClip_);
  // Without a channel on an open device the clock decides: a 2 s clip started at 10.0 counts as
  // playing until the clock reaches 12.0.
  return loop || Now() - startedAt_ < playingClip_->length();
}

void AudioSource::set_volume(float v) {
  volume = v;
  if (channel_ >= 0)
    if (World* w = world())
      if (auto* out = w->FindSystem<AudioOutput>()) out->SetVolume(channel_, mute ? 0.0f : volume);
}

void AudioSource::Update() {
  // An unheard clip has no channel, so isPlaying() goes by the clock here, and a clip whose time
  // ran out is never started.
  if (unheard_ && playing_ && isPlaying())
    if (World* w = world())
      if (auto* out = w->FindSystem<AudioOutput>(); out && out->isOpen()) {
        unheard_ = false;
        channel_ = out->Play(*playingClip_, loop, mute ? 0.0f : volume);
      }
  // A finished clip releases its channel so that the next Play does not stop someone else's sound.
  if (playing_ && !isPlaying()) {
    playing_ = false;
    channel_ = -1;
    playingClip_.reset();
  }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace tiptoe
