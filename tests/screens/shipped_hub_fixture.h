#pragma once
// The hub prefab as the game ships it, with every game type registered, on the hub fixture's
// recorders. Test programs using it link tiptoe_app_setup.
#include <string>

#include "app/setup/registration.h"
#include "engine/scene/scene_files.h"
#include "tests/screens/hub_fixture.h"

namespace tiptoe {

class ShippedHubTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    screens = SceneFiles::InstantiatePrefab(world, "Prefabs/Hub", nullptr, &error);
    ASSERT_NE(screens, nullptr) << error;
  }

  GameObject* screens = nullptr;
};

}  // namespace tiptoe
