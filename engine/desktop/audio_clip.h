#pragma once
// A sound loaded by resource path ("Audio/Music" reads Resources/Audio/Music.ogg or .wav). The clip
// keeps the encoded file (mapped: only its header is read at load) and knows its length; the mixer
// decodes it the first time it is played through an open audio device, so clips load (and sources
// keep time) in runs without sound, at the cost of their headers alone.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/mapped_file.h"

namespace tiptoe {

class AudioOutput;

class AudioClip : public Object {
 public:
  static constexpr const char* kAssetType = "AudioClip";
  static constexpr size_t kMaxBytes = 32u << 20;

  float length() const { return length_; }  // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  std::string_view bytes() const { return file_ ? file_->bytes() : std::string_view(bytes_); }

  // Reads a WAV (PCM or IEEE float) or Ogg Vorbis file held in memory; `origin` names it in errors.
  static std::shared_ptr<AudioClip> Decode(std::string bytes, std::string_view origin, std::string* error);
  static std::shared_ptr<AudioClip> Load(std::string_view path, std::string* error);

 private:
  friend class AudioOutput;
  // Read: the nothing it has been handed (Decode); or the file's pages (Load), which the mixer's
  // decoding gives back.
  std::string bytes_;
  std::optional<MappedFile> file_;
  float length_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  // The mixer's decoded copy (opaque here).
  mutable std::shared_ptr<void> chunk_;
};

std::shared_ptr<Object> LoadAudioClipAsset(std::string_view path, std::string* error);

}  // namespace tiptoe
