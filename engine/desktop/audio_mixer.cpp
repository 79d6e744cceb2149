/*
 * Sums the playing voices into one block of 16-bit output, resampling each by stepping a
 * fixed-point position through its clip. Play claims an idle voice and returns a handle; Stop,
 * SetVolume and IsPlaying resolve that handle through Find, which rejects one whose voice has
 * since been reused. Mix advances the positions and clears a voice's active flag when a one-shot
 * clip ends, which frees the voice for the next Play. Nothing here locks, so calls from different
 * threads must be serialised by the caller.
 */
#include "engine/desktop/audio_mixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tiptoe {

namespace {
// Handles are generation * kVoices + voice, kept to positive ints.
constexpr int kGenerations = INT_MAX / AudioMixer::kVoices;
}  // namespace

AudioMixer::AudioMixer(int rate, int channels)
    : rate_(std::max(rate, 1)), channels_(std::clamp(channels, 1, 8)), voices_(kVoices) {}

int AudioMixer::Play(std::shared_ptr<const Pcm> pcm, bool loop, float volume) {
  if (!pcm || pcm->frames == 0) return -1;
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[static_cast<size_t>(i)];
    if (v.active) continue;
    v.pcm = std::move(pcm);
    v.active = true;
    v.loop = loop;
    v.position = 0;
    // Clip frames per output frame in 32.32 fixed point: a 22050 Hz clip on a 44100 Hz output
    // steps by 0.5, stored as 2^31.
    v.step = (static_cast<uint64_t>(v.pcm->rate) << 32) / static_cast<uint64_t>(rate_);
    // Must come before SetVolume below, which finds the voice by its new generation. Replaying
    // voice 3 turns handle 35 (1 * 32 + 3) into 67, so Find(35) then yields null.
    v.generation = (v.generation + 1) % kGenerations;
    const int handle = v.generation * kVoices + i;
    SetVolume(handle, volume);
    return handle;
  }
  return -1;
}

AudioMixer::Voice* AudioMixer::Find(int handle) {
  return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->Find(handle));
}

const AudioMixer::Voice* AudioMixer::Find(int handle) const {
  if (handle < 0) return nullptr;
  const Voice& v = voices_[static_cast<size_t>(handle % kVoices)];
  return v.generation == handle / kVoices ? &v : nullptr;
}

void AudioMixer::Stop(int handle) {
  if (Voice* v = Find(handle)) {
    v->active = false;
    v->pcm.reset();
  }
}

void AudioMixer::SetVolume(int handle, float volume) {
  // fmax returns the other operand for NaN, so a NaN volume becomes 0 instead of reaching lround
  // in Mix.
  if (Voice* v = Find(handle)) v->volume = std::fmin(std::fmax(volume, 0.0f), 1.0f);
}

bool AudioMixer::IsPlaying(int handle, const Pcm* pcm) const {
  const Voice* v = Find(handle);
  return v && v->active && v->pcm.get() == pcm;
}

int AudioMixer::playing() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
  const size_t channels = static_cast<size_t>(channels_);
  sum_.assign(frames * channels, 0);
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const Pcm& p = *v.pcm;
    const size_t from = static_cast<size_t>(p.channels);
    const int32_t gain = static_cast<int32_t>(std::lround(v.volume * 256.0f));  // 8.8 fixed point
    const uint64_t end = static_cast<uint64_t>(p.frames) << 32;
    for (size_t f = 0; f < frames && v.active; ++f) {
      if (v.position >= end) v.position %= end;  // looping
      const size_t at = static_cast<size_t>(v.position >> 32);
      // Past the last frame a loop blends towards frame 0, while a one-shot clip holds its last
      // frame.
      const size_t next = at + 1 < p.frames ? at + 1 : (v.loop ? 0 : at);
      const int32_t weight = static_cast<int32_t>((v.position >> 16) & 0xFFFF);  // towards `next`, 0..65535
      for (size_t c = 0; c < channels; ++c) {
        // Mono clips on every channel; a clip with fewer channels than the output repeats its last.
        const size_t k = std::min(c, from - 1);
        const int32_t a = p.samples[at * from + k];
        const int32_t b = p.samples[next * from + k];
        // The difference of two samples can reach 65535, and times the weight that overflows 32
        // bits, hence the 64-bit product.
        const int32_t sample = weight == 0 ? a : a + static_cast<int32_t>((static_cast<int64_t>(b - a) * weight) >> 16);
        sum_[f * channels + c] += sample * gain / 256;
      }
      v.position += v.step;
      if (!v.loop && v.position >= end) v.active = false;
    }
  }
  // Clipping waits until all voices are summed, so loud voices of opposite sign can still cancel.
  // 32 full-scale voices stay near 2^20, well inside int32_t.
  for (size_t i = 0; i < sum_.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace tiptoe
