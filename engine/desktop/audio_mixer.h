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

  // The voice now playing `pcm` from its start, or -1 when every voice is busy (or no pcm).
  int Play(std::shared_ptr<const Pcm> pcm, bool loop, float volume);
  void Stop(int voice);
  void SetVolume(int voice, float volume);  // clamped to 0..1
  // True while `voice` still plays `pcm`.
  bool IsPlaying(int voice, const Pcm* pcm) const;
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
  };
  int rate_, channels_;
  std::vector<Voice> voices_;
  std::vector<int32_t> sum_;
};

}  // namespace tiptoe
