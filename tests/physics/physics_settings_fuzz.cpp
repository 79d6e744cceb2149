// Feeds arbitrary text to the physics settings reader: it must refuse or accept without crashing,
// and what it accepts must be a symmetric matrix with unique layer names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/physics/physics_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tiptoe::PhysicsSettings s;
  std::string error;
  if (!tiptoe::PhysicsSettings::Parse(text, s, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (int a = 0; a < tiptoe::PhysicsSettings::kLayerCount; ++a) {
    for (int b = 0; b < tiptoe::PhysicsSettings::kLayerCount; ++b)
      if (s.LayersCollide(a, b) != s.LayersCollide(b, a)) std::abort();
    const std::string& name = s.layerNames[static_cast<size_t>(a)];
    if (!name.empty() && s.NameToLayer(name) != a) std::abort();
  }
  return 0;
}
