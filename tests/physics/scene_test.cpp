// Physics components authored in a scene file: fields, layer names, and the simulation they make.
#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_files.h"

namespace tiptoe {
namespace {

// The numbers make the landing easy to check. The floor box is 1 thick and centred at y -0.5, so
// its top is at y 0. The capsule is 2 tall with its centre 1 above the spy's origin, so its foot
// is at the origin and the spy starts 2 units above the floor. The plate spans x 2.5 to 3.5, clear
// of the capsule's radius of 0.3.
constexpr const char* kScene = R"({"objects": [
  {"name": "Floor", "layer": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10],
                   "material": {"dynamicFriction": 0.2, "bounceCombine": "Minimum"}}}]},
  {"name": "Spy", "layer": "Player", "transform": {"position": [0, 2, 0]},
   "components": [{"type": "Rigidbody", "fields": {"mass": 2, "constraints": "FreezeRotation", "drag": 0.5}},
                  {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.3, "height": 2}}]},
  {"name": "Plate", "transform": {"position": [3, 0, 0]},
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 0.2, 1]}}]}
]})";

TEST(PhysicsScene, ComponentsAuthoredInASceneFileSimulate) {
  PhysicsSettings::ReloadProject();
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  // NameToLayer gives -1 for an unknown name, which the resolver turns into nullopt. It is set
  // before the load because the scene names its layers as text.
  SceneFiles::SetLayerResolver([](std::string_view name) -> std::optional<int> {
    int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? std::nullopt : std::optional<int>(layer);
  });
  World world;
  std::vector<GameObject*> roots;
  std::string error;
  ASSERT_TRUE(SceneFiles::LoadSceneText(world, "Physics.json", kScene, roots, &error)) << error;
  world.AwakeLoaded(roots);

  GameObject* spy = world.Find("Spy");
  ASSERT_NE(spy, nullptr);
  auto* rb = spy->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 2.0f);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(spy->layer(), LayerMask::NameToLayer("Player"));
  auto* floor = world.Find("Floor")->GetComponent<BoxCollider>();
  EXPECT_FLOAT_EQ(floor->material.dynamicFriction, 0.2f);
  EXPECT_EQ(floor->material.bounceCombine, PhysicMaterialCombine::Minimum);
  EXPECT_TRUE(world.Find("Plate")->GetComponent<Collider>()->isTrigger);
  EXPECT_EQ(spy->GetComponent<Collider>()->attachedRigidbody(), rb);

  // 120 ticks of 1/60 s make 2 seconds, time enough for the 2 unit fall and for the spy to settle.
  for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_NEAR(spy->transform()->position().y, 0.0f, 0.05f) << "the capsule's foot rests on the floor";
  // FreezeRotation holds the capsule upright, so landing must not tip it.
  EXPECT_LT(Quaternion::Angle(spy->transform()->rotation(), Quaternion::identity()), 1e-3f);

  Json dump = SceneFiles::DumpScene(world);
  std::string text = dump.dump();
  // The searched text includes the quotes, so the constraint has to be dumped by its name and not
  // as a number.
  EXPECT_NE(text.find("\"FreezeRotation\""), std::string::npos);
  EXPECT_NE(text.find("\"dynamicFriction\""), std::string::npos);
}

TEST(PhysicsScene, BadPhysicsFieldsRefuseTheFile) {
  PhysicsSettings::ReloadProject();
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  World world;
  std::vector<GameObject*> roots;
  std::string error;
  EXPECT_FALSE(SceneFiles::LoadSceneText(
      world, "Bad.json",
      R"({"objects": [{"name": "Crate", "components": [{"type": "BoxCollider", "fields": {"material": {"grip": 1}}}]}]})",
      roots, &error));
  EXPECT_NE(error.find("Crate"), std::string::npos) << error;
  EXPECT_NE(error.find("grip"), std::string::npos) << error;
  // A refused scene leaves no half-built object behind, even though the bad key sits deep inside
  // the crate's material.
  EXPECT_EQ(world.Find("Crate"), nullptr);
}

}  // namespace
}  // namespace tiptoe
