#pragma once
// A world with every game type registered and the shipped tables loaded, in which tests place the
// shipped prefabs. Test programs using it link tiptoe_app_setup.
#include <string>
#include <vector>

#include "app/setup/registration.h"
#include "engine/scene/scene_files.h"
#include "game/levels/level_check.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class PrefabFixture : public SceneFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  }
  // An instance of Resources/Prefabs/<name> at the top of the scene; null (and a failure) if it
  // cannot be read.
  GameObject* Load(const std::string& name) {
    std::string error;
    GameObject* go = SceneFiles::InstantiatePrefab(world, "Prefabs/" + name, nullptr, &error);
    EXPECT_NE(go, nullptr) << name << ": " << error;
    return go;
  }
  // What the level checker says about a mechanism's wiring.
  std::vector<std::string> Faults(const Component& component) { return WiringFaults(world, component); }

  TempDataFolder data;
};

}  // namespace tiptoe::testing
