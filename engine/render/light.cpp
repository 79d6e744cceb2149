#include "engine/render/light.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Light) {
  t.Field("type", &Light::type);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
}

TIPTOE_DEFINE_COMPONENT(RenderSettings) { t.Field("ambientLight", &RenderSettings::ambientLight); }

SceneLighting FindSceneLighting(const World& world) {
  SceneLighting lighting;
  lighting.direction = lighting.direction.normalized();
  for (Light* light : world.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    lighting.hasLight = true;
    lighting.direction = light->transform()->forward().normalized();
    lighting.color = light->color * light->intensity;
    lighting.color.a = 1;
    break;
  }
  if (auto* settings = world.FindObjectOfType<RenderSettings>()) lighting.ambient = settings->ambientLight;
  return lighting;
}

}  // namespace tiptoe
