// The shipped level scenes: built from the shared prefabs, and written back as instances of them.
#include <gtest/gtest.h>

#include "app/setup/registration.h"
#include "engine/scene/scene_files.h"
#include "tests/scene/json_difference.h"

namespace tiptoe::testing {
namespace {

class ShippedScenes : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedScenes, DumpAsPrefabInstancesAndReadBackTheSame) {
  World world;
  std::string error;
  ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  std::vector<GameObject*> roots;
  ASSERT_TRUE(SceneFiles::LoadScene(world, GetParam(), roots, &error)) << error;
  Json dump = SceneFiles::DumpScene(world);

  if (getenv("H3_PRINT")) printf("%s\n", dump.dump().c_str());
  const Json& objects = dump["objects"];
  ASSERT_EQ(objects.size(), 5u) << dump.dump(2);
  EXPECT_EQ(objects[0]["prefab"], "Prefabs/GameManager");
  EXPECT_EQ(objects[1], (Json{{"prefab", "Prefabs/LevelCamera"}})) << "every level shares the camera";
  EXPECT_EQ(objects[2], (Json{{"prefab", "Prefabs/Sun"}}));
  EXPECT_EQ(objects[3]["name"], "Level");
  for (const Json& part : objects[3]["children"]) {
    EXPECT_TRUE(part.contains("prefab")) << part.dump();
    EXPECT_FALSE(part.contains("overrides")) << "a part is placed and scaled only: " << part.dump();
  }
  EXPECT_EQ(objects[4]["prefab"], "Prefabs/HUD");

  World other;
  ASSERT_TRUE(PrepareWorld(other, &error)) << error;
  std::vector<GameObject*> reloaded;
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", dump.dump(), reloaded, &error)) << error;
  const std::string difference = JsonDifference(dump, SceneFiles::DumpScene(other));
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedScenes, ::testing::Values("Stage1", "Stage2"));

}  // namespace
}  // namespace tiptoe::testing
