#pragma once
// A sound loaded by resource path ("Audio/Music" reads Resources/Audio/Music.ogg or .wav). The clip
// keeps the encoded file (mapped: only its header is read at load) and knows its length; the mixer
// reads its samples the first time it is played through an open audio device (16-bit PCM in place,
// other encodings decoded once), so clips load (and sources keep time) in runs without sound, at
// the cost of their headers alone.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/mapped_file.h"

namespace tiptoe {

class AudioOutput;
struct Pcm;

class AudioClip : public Object {
 public:
  static constexpr const char* kAssetType = "AudioClip";
  static constexpr size_t kMaxBytes = 32u << 20;

  float length() const { return length_; }  // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  std::string_view bytes() const { return file_ ? file_->bytes() : std::string_view(bytes_); }
  // The bytes are the file's mapped pages (Load), not a copy (Decode).
  bool mapped() const { return file_ && file_->mapped(); }

  // Reads a WAV (PCM or IEEE float) or Ogg Vorbis file held in memory; `origin` names it in errors.
  static std::shared_ptr<AudioClip> Decode(std::string bytes, std::string_view origin, std::string* error);
  static std::shared_ptr<AudioClip> Load(std::string_view path, std::string* error);

 private:
  friend class AudioOutput;
  // The bytes: those it was handed (Decode), or the file's mapped pages (Load), which the mixer
  // reads its samples from.
  std::string bytes_;
  std::shared_ptr<const MappedFile> file_;
  float length_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  // The samples the mixer plays, read the first time the clip is played through a device.
  mutable std::shared_ptr<const Pcm> pcm_;
  mutable bool unreadable_ = false;
};

std::shared_ptr<Object> LoadAudioClipAsset(std::string_view path, std::string* error);

}  // namespace tiptoe
