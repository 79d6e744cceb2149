// The data the game ships loads as the game loads it.
#include <gtest/gtest.h>

#include "app/setup/registration.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/asset_loaders.h"
#include "game/config/assets/env_config_asset.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

TEST(ShippedData, TheTuningAssetLoadsThroughTheSceneAssetLoader) {
  TempDataFolder data;
  World world;
  std::string error;
  ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  const AssetLoader* loader = AssetLoaders::Find(EnvConfigAsset::kAssetType);
  ASSERT_NE(loader, nullptr);
  // The cast gives null both for a failed load and for an asset of another type, so one check
  // covers both.
  auto asset = std::dynamic_pointer_cast<EnvConfigAsset>((*loader)(EnvConfig::kDefaultAsset, &error));
  ASSERT_NE(asset, nullptr) << error;
  EXPECT_FLOAT_EQ(asset->config.WindEffectFactor, 1.0f);
  ASSERT_TRUE(asset->config.WallPhysicMaterial.has_value());
  // A missing asset must come back as null, with its path in the error text.
  EXPECT_FALSE((*loader)("Tuning/Missing", &error));
  EXPECT_NE(error.find("Tuning/Missing"), std::string::npos);
}

TEST(ShippedData, EveryBuildListSceneLoads) {
  TempDataFolder data;
  World world;
  std::string error;
  ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  // The scenes load one after another into the same world. EXPECT lets the loop go on after a
  // failure, so one run names each scene that fails.
  for (const std::string& scene : SceneManager::BuildList()) {
    EXPECT_TRUE(world.LoadSceneNow(scene, &error)) << scene << ": " << error;
  }
}

}  // namespace
}  // namespace tiptoe::testing
