#pragma once
// The project's physics settings: the 32 layer names, which layers collide with which, gravity
// and whether queries hit trigger volumes by default. They live in one file,
// Resources/ProjectSettings/Physics.json:
//
//   {
//     "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", ...],  (at most 32;
//               index = layer number, "" = unnamed)
//     "ignoreCollisions": [["ForceDrop", "Floor"], ...],   (pairs of layer names that never touch,
//               neither as solid contacts nor as trigger contacts; a name paired with itself is allowed)
//     "gravity": [0, -9.81, 0],                              (optional)
//     "queriesHitTriggers": true                             (optional)
//   }
//
// The file is read once, the first time anything asks for it. A missing or bad file gives one error
// line naming the file and the reason, and the defaults below: only the engine's built-in layer names
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"), every layer colliding
// with every layer, gravity (0, -9.81, 0), queries hitting triggers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tiptoe {

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kResourceName = "ProjectSettings/Physics";

  std::array<std::string, kLayerCount> layerNames;
  // Bit j of collisionMasks[i]: layer i collides with layer j (kept symmetric).
  std::array<uint32_t, kLayerCount> collisionMasks;
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  PhysicsSettings();

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
  }
  void SetLayersCollide(int a, int b, bool collide);
  // -1 for a name that is not a layer (or the empty name).
  int NameToLayer(std::string_view name) const;
  // "" for an unnamed layer or a number outside 0..31.
  std::string LayerToName(int layer) const;

  // Reads the settings from a file's text; false with the reason (and `out` untouched).
  static bool Parse(std::string_view text, PhysicsSettings& out, std::string* error);

  // The project's settings, read from the resource folder on first use.
  static const PhysicsSettings& Project();
  // Replaces the project's settings for the rest of the process (tests, tools).
  static void SetProject(const PhysicsSettings& settings);
  // Forgets the settings read so far; the next use reads the file again.
  static void ReloadProject();
};

// Layer lookups on the project's settings.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // The mask of the named layers; names that are not layers add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace tiptoe
