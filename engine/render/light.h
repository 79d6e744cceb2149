#pragma once
// Scene lighting: one directional light (the first enabled one in scene order) shining along its
// transform's forward, plus an ambient term from the first enabled RenderSettings (or a soft
// default). Both join their world's registry while enabled, so lighting a frame walks no objects.
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace tiptoe {

class World;

enum class LightType { Directional };

class Light : public Component {
  TIPTOE_COMPONENT(Light, Component)
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
};

class RenderSettings : public Component {
  TIPTOE_COMPONENT(RenderSettings, Component)
 public:
  static constexpr Color kDefaultAmbient{0.52f, 0.55f, 0.62f, 1.0f};
  Color ambientLight = kDefaultAmbient;

  void OnEnable() override;
  void OnDisable() override;
};

// What the renderer lights a frame with.
struct SceneLighting {
  bool hasLight = false;
  Vector3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels, unit length
  Color color = Color::white();          // colour times intensity
  Color ambient = RenderSettings::kDefaultAmbient;
};
SceneLighting FindSceneLighting(World& world);

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::LightType, {tiptoe::LightType::Directional, "Directional"});
