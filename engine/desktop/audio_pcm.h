#pragma once
// A clip's sound as the mixer reads it: 16-bit samples, interleaved, at the clip's own rate and
// channel count. A 16-bit PCM WAV file (every sound the game makes) is read in place, from the
// file's mapped pages; other WAV encodings and Ogg Vorbis are decoded once into a buffer of their
// own, no larger than 16-bit samples of the clip's channels and rate need.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

struct Pcm {
  const int16_t* samples = nullptr;  // frames * channels values
  size_t frames = 0;
  int channels = 1;
  int rate = 44100;
  // True when `samples` points into the file's bytes (nothing was copied).
  bool inPlace = false;
  std::vector<int16_t> decoded;
  // Keeps the bytes `samples` points into alive (the clip's mapped file).
  std::shared_ptr<const void> source;
};

// The samples of a WAV or Ogg Vorbis file held in `bytes`, which `source` keeps alive; none, with
// the reason, when they cannot be read.
std::shared_ptr<const Pcm> DecodePcm(std::string_view bytes, std::shared_ptr<const void> source, std::string* error);

}  // namespace tiptoe
