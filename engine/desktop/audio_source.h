#pragma once
// Plays an AudioClip. isPlaying() is true from Play() until the clip has run its length (for ever
// when looping) or Stop(); with an open audio device the clip is heard, without one the same state
// is kept on the clock alone. A clip started before the device opened (it opens after the first
// frame) is heard from its beginning once it is open, unless its time ran out in between.
#include <memory>

#include "engine/core/component.h"
#include "engine/desktop/audio_clip.h"

namespace tiptoe {

class AudioSource : public Component {
  TIPTOE_COMPONENT(AudioSource, Component)
 public:
  // Scene fields.
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // Starts the clip from its beginning (again, when it is already playing).
  void Play();
  void Stop();
  bool isPlaying() const;
  // When the clip now playing was started, in unscaled seconds.
  float startedAt() const { return startedAt_; }
  void set_volume(float v);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float Now() const;
  bool playing_ = false;
  float startedAt_ = 0;
  int channel_ = -1;
  // Started while no device was open: Update plays it once one is.
  bool unheard_ = false;
  std::shared_ptr<AudioClip> playingClip_;
};

}  // namespace tiptoe
