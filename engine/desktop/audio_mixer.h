#pragma once
// The game's mixer: a fixed number of voices, each playing one clip's samples (once or looping) at
// a volume, summed into 16-bit interleaved output at the device's rate and channel count. Mono
// clips sound the same on every output channel; a clip at another rate is resampled linearly. It
// knows nothing of the device: AudioOutput feeds it from SDL's audio callback and holds the
// device's lock around every change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/desktop/audio_pcm.h"

namespace tiptoe {

class AudioMixer {
 public:
  static constexpr int kVoices = 32;

  AudioMixer(int rate, int channels);

  // A handle on the voice now playing `pcm` from its start, or -1 when every voice is busy (or no
  // pcm). A handle names one play of its voice: once that play has ended and the voice plays
  // something else, Stop and SetVolume on the old handle do nothing and IsPlaying is false, so a
  // caller that has not yet noticed its sound ended cannot cut or change another's.
  int Play(std::shared_ptr<const Pcm> pcm, bool loop, float volume);
  void Stop(int handle);
  void SetVolume(int handle, float volume);  // clamped to 0..1
  // True while `handle`'s play still sounds `pcm`.
  bool IsPlaying(int handle, const Pcm* pcm) const;
  int playing() const;

  // Writes `frames` frames of the sum of the voices (silence when none plays) and moves them on.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;  // released by the next Play or Stop, never by Mix
    bool active = false;
    bool loop = false;
    float volume = 1;
    // Position in the clip's frames, 32.32 fixed point, and the step per output frame.
    uint64_t position = 0;
    uint64_t step = uint64_t{1} << 32;
    int generation = 0;  // counts the plays of this voice, into its handles
  };
  // The voice a handle names while its play is the voice's latest (sounding or ended), else null.
  Voice* Find(int handle);
  const Voice* Find(int handle) const;
  int rate_, channels_;
  std::vector<Voice> voices_;
  std::vector<int32_t> sum_;
};

}  // namespace tiptoe
