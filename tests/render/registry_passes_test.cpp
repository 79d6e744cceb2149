// What the render passes find through the world's registries: the cameras in draw order, the
// renderers to draw and the lighting, with the ties the scene's order decides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_order.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RegistryPassesTest : public testing::SceneFixture {
 protected:
  Camera* MakeCamera(const std::string& name, float depth) {
    auto* c = Make(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  }
  std::vector<Camera*> Cameras() {
    std::vector<Camera*> out{nullptr};  // filled afresh, whatever was there
    CamerasInDrawOrder(world, out);
    return out;
  }
};

TEST_F(RegistryPassesTest, CamerasDrawByDepthThenSceneOrderWhateverTheEnableOrder) {
  Camera* a = MakeCamera("a", 0);
  Camera* b = MakeCamera("b", -1);
  Camera* c = MakeCamera("c", 0);
  EXPECT_THAT(Cameras(), ElementsAre(b, a, c));

  // Re-enabled, a is last in the registry but still draws before c.
  a->set_enabled(false);
  EXPECT_THAT(Cameras(), ElementsAre(b, c));
  a->set_enabled(true);
  EXPECT_THAT(RegistryOf<Camera>(world).items(), ElementsAre(b, c, a));
  EXPECT_THAT(Cameras(), ElementsAre(b, a, c));

  // Same through deactivating the object; and a camera added later to an early object ranks by
  // that object's place.
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  Camera* early = b->gameObject()->AddComponent<Camera>();
  early->depth = 0;
  EXPECT_THAT(Cameras(), ElementsAre(b, a, early, c));

  world.Destroy(a->gameObject());
  EXPECT_THAT(Cameras(), ElementsAre(b, a, early, c));  // until the end of the frame
  Step();
  EXPECT_THAT(Cameras(), ElementsAre(b, early, c));
}

TEST_F(RegistryPassesTest, PrefabTemplatesAndOtherWorldsLendNoCameras) {
  Camera* live = MakeCamera("live", 0);
  Camera* kept = MakeCamera("kept", 0);
  world.MakeTemplate(kept->gameObject());
  World other;
  other.CreateGameObject("elsewhere")->AddComponent<Camera>();
  EXPECT_THAT(Cameras(), ElementsAre(live));
  // A copy of the template is a camera of the scene again.
  GameObject* copy = world.Instantiate(*kept->gameObject());
  EXPECT_THAT(Cameras(), ElementsAre(live, copy->GetComponent<Camera>()));
}

TEST_F(RegistryPassesTest, EveryKindOfDrawnComponentIsListedWhileEnabled) {
  GameObject* wall = Make("wall");
  wall->AddComponent<MeshFilter>();
  auto* mesh = wall->AddComponent<MeshRenderer>();
  auto* line = Make("beam")->AddComponent<LineRenderer>();
  auto* trail = Make("bullet")->AddComponent<TrailRenderer>();
  GameObject* sparks = Make("sparks");
  sparks->AddComponent<ParticleSystem>();
  auto* particles = sparks->AddComponent<ParticleSystemRenderer>();
  Make("empty")->AddComponent<MeshFilter>();
  const auto& drawn = RegistryOf<Renderer>(world).items();
  EXPECT_THAT(drawn, ElementsAre(mesh, line, trail, particles));

  trail->set_enabled(false);
  sparks->SetActive(false);
  EXPECT_THAT(drawn, ElementsAre(mesh, line));
  // A trail starts afresh when enabled again, and is drawn again.
  trail->set_enabled(true);
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_THAT(drawn, ElementsAre(mesh, line, trail));

  world.Destroy(mesh);
  Step();
  EXPECT_THAT(drawn, ElementsAre(line, trail));
  EXPECT_NE(wall->GetComponent<MeshFilter>(), nullptr);
}

TEST_F(RegistryPassesTest, LightingComesFromTheFirstEnabledLightAndSettingsInSceneOrder) {
  EXPECT_FALSE(FindSceneLighting(world).hasLight);
  EXPECT_EQ(FindSceneLighting(world).ambient, RenderSettings::kDefaultAmbient);

  auto* sun = Make("sun")->AddComponent<Light>();
  sun->color = {1, 0, 0, 1};
  auto* moon = Make("moon")->AddComponent<Light>();
  moon->color = {0, 0, 1, 1};
  moon->intensity = 0.5f;
  auto* settings = Make("settings")->AddComponent<RenderSettings>();
  settings->ambientLight = {0.1f, 0.2f, 0.3f, 1};

  // The sun, re-enabled after the moon, still comes first.
  sun->set_enabled(false);
  sun->set_enabled(true);
  SceneLighting lit = FindSceneLighting(world);
  ASSERT_TRUE(lit.hasLight);
  EXPECT_EQ(lit.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(lit.ambient, settings->ambientLight);

  sun->gameObject()->SetActive(false);
  settings->set_enabled(false);
  lit = FindSceneLighting(world);
  EXPECT_EQ(lit.color, (Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(lit.ambient, RenderSettings::kDefaultAmbient);

  moon->set_enabled(false);
  EXPECT_FALSE(FindSceneLighting(world).hasLight);
}

TEST_F(RegistryPassesTest, SceneOrderTellsANewComponentFromOneDestroyedAtTheSameAddress) {
  // The older of two lights is destroyed and a new one made, over and over: should the new one
  // reuse the freed address, it must not inherit the freed light's early place.
  SceneOrder<Light>& order = world.GetSystem<SceneOrder<Light>>();
  Light* older = Make("older")->AddComponent<Light>();
  Light* newer = Make("newer")->AddComponent<Light>();
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(order.Before(older, newer));
    world.DestroyImmediate(older->gameObject());
    Step();
    Light* made = Make("made")->AddComponent<Light>();
    EXPECT_TRUE(order.Before(newer, made)) << "round " << i;
    older = newer;
    newer = made;
  }
}

}  // namespace
}  // namespace tiptoe
