// Material files and images come from the resource folder; neither may crash or run away on any
// bytes. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/material.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (data[0] % 2 == 0) {
    tiptoe::Material::Parse(bytes, "fuzz.json", &error);
  } else {
    tiptoe::Texture::Decode(bytes, "fuzz.png", &error);
  }
  return 0;
}
