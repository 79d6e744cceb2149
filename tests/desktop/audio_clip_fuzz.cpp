// Sound files come from the resource folder; reading one may never crash or run away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/desktop/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  tiptoe::AudioClip::Decode(std::string(reinterpret_cast<const char*>(data), size), "fuzz.wav", &error);
  return 0;
}
