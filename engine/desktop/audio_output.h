#pragma once
// The sound device of a World, opened by the windowed front end through SDL2's audio (16-bit
// stereo at 44.1 kHz; SDL converts to what the device takes) and fed by the game's own mixer. While
// it is closed (headless runs, no device) audio sources keep their state without making sound.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace tiptoe {

class AudioClip;
class AudioMixer;

class AudioOutput : public WorldSystem {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit AudioOutput(World&);
  ~AudioOutput() override;

  // False, with the reason, when there is no usable device; the output then stays closed.
  bool Open(std::string* error);
  void Close();
  bool isOpen() const { return device_ != 0; }

  // The mixer's handle on the channel now playing `clip` (see AudioMixer::Play: it names this one
  // play), or -1 (closed, every channel busy, or the clip cannot be decoded: one error line the
  // first time).
  int Play(const AudioClip& clip, bool loop, float volume);
  void Stop(int channel);
  // True while `channel` still plays `clip`.
  bool IsPlaying(int channel, const AudioClip& clip) const;
  void SetVolume(int channel, float volume);
  // Channels playing now.
  int playing() const;

 private:
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace tiptoe
