#include "engine/render/light.h"

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/scene_order.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Light) {
  t.Field("type", &Light::type);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity).Min(0);
}

TIPTOE_DEFINE_COMPONENT(RenderSettings) { t.Field("ambientLight", &RenderSettings::ambientLight); }

void Light::OnEnable() { RegistryOf<Light>(*world()).Add(this); }
void Light::OnDisable() { RegistryOf<Light>(*world()).Remove(this); }
void RenderSettings::OnEnable() { RegistryOf<RenderSettings>(*world()).Add(this); }
void RenderSettings::OnDisable() { RegistryOf<RenderSettings>(*world()).Remove(this); }

namespace {
// The first of the registered components in scene order; scenes normally hold one, which is
// then the answer without ranking anything.
template <class T>
T* FirstInSceneOrder(World& world) {
  T* first = nullptr;
  for (T* c : RegistryOf<T>(world).items()) {
    // A live object made into a prefab template keeps its components registered but is no
    // longer part of the scene.
    if (c->gameObject()->isTemplate()) continue;
    if (!first || world.GetSystem<SceneOrder<T>>().Before(c, first)) first = c;
  }
  return first;
}
}  // namespace

SceneLighting FindSceneLighting(World& world) {
  SceneLighting lighting;
  lighting.direction = lighting.direction.normalized();
  if (Light* light = FirstInSceneOrder<Light>(world)) {
    lighting.hasLight = true;
    lighting.direction = light->transform()->forward().normalized();
    lighting.color = light->color * light->intensity;
    lighting.color.a = 1;
  }
  if (auto* settings = FirstInSceneOrder<RenderSettings>(world)) lighting.ambient = settings->ambientLight;
  return lighting;
}

}  // namespace tiptoe
