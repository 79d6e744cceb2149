#pragma once
// The sound device of a World, opened by the windowed front end through SDL2_mixer. While it is
// closed (headless runs, no device) audio sources keep their state without making sound.
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace tiptoe {

class AudioClip;

class AudioOutput : public WorldSystem {
 public:
  explicit AudioOutput(World&) {}
  ~AudioOutput() override;

  // False, with the reason, when there is no usable device; the output then stays closed.
  bool Open(std::string* error);
  void Close();
  bool isOpen() const { return open_; }

  // The mixer channel now playing `clip`, or -1 (closed, or the clip cannot be decoded).
  int Play(const AudioClip& clip, bool loop, float volume);
  void Stop(int channel);
  // True while `channel` still plays `clip`.
  bool IsPlaying(int channel, const AudioClip& clip) const;
  void SetVolume(int channel, float volume);

 private:
  bool open_ = false;
};

}  // namespace tiptoe
