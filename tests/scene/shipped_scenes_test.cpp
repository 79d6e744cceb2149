// The shipped level scenes: a shared shell and the floor plan, built from the shared prefabs, and
// written back as instances of them that are no longer than the files we write by hand.
#include <gtest/gtest.h>

#include "app/setup/registration.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_files.h"
#include "tests/scene/json_difference.h"
#include "tests/support/level_shards.h"

namespace tiptoe::testing {
namespace {

bool HasInstanceOf(const Json& objects, const std::string& prefab) {
  for (const Json& o : objects)
    if (o.value("prefab", "") == prefab) return true;
  return false;
}

class ShippedScenes : public ::testing::TestWithParam<int> {};

TEST_P(ShippedScenes, EveryLevelSharesThePrefabsAndDumpsAsShortAsItIsWritten) {
  World world;
  std::string error;
  ASSERT_TRUE(PrepareWorld(world, &error)) << error;
  auto shellText = Resources::LoadText("Prefabs/LevelShell", &error);
  ASSERT_TRUE(shellText) << error;
  const std::string shell = Json::parse(*shellText).dump();
  std::vector<std::string> levels;
  for (const std::string& scene : SceneManager::BuildList())  // each PrepareWorld reads it afresh
    if (scene.rfind("Stage", 0) == 0) levels.push_back(scene);
  ASSERT_GE(levels.size(), static_cast<size_t>(kLevelShards));
  for (const std::string& scene : LevelShard(levels, GetParam())) {
    SCOPED_TRACE(scene);
    World here;
    ASSERT_TRUE(PrepareWorld(here, &error)) << error;
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneFiles::LoadScene(here, scene, roots, &error)) << error;
    const Json dump = SceneFiles::DumpScene(here);
    const Json& objects = dump["objects"];
    for (const char* shared : {"Prefabs/GameManager", "Prefabs/LevelCamera", "Prefabs/Sun", "Prefabs/HUD"})
      EXPECT_TRUE(HasInstanceOf(objects, shared)) << shared;
    EXPECT_TRUE(HasInstanceOf(objects, "Prefabs/Spy"));

    // The level file holds its floor plan: the shell comes whole from its one prefab.
    auto text = Resources::LoadText("Scenes/" + scene, &error);
    ASSERT_TRUE(text) << error;
    const Json written = Json::parse(*text);
    EXPECT_TRUE(HasInstanceOf(written["objects"], "Prefabs/LevelShell"));
    for (const char* piece : {"Prefabs/GameManager", "Prefabs/LevelCamera", "Prefabs/Sun", "Prefabs/HUD"})
      EXPECT_FALSE(HasInstanceOf(written["objects"], piece)) << piece << " is placed by the shell";

    // Only what differs is written: the dump, where the shell's pieces stand one by one, holds no
    // more than the hand-written file and the shell.
    EXPECT_LE(dump.dump().size(), written.dump().size() + written.dump().size() / 4 + shell.size()) << dump.dump(2);

    World other;
    ASSERT_TRUE(PrepareWorld(other, &error)) << error;
    std::vector<GameObject*> reloaded;
    ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", dump.dump(), reloaded, &error)) << error;
    const std::string difference = JsonDifference(dump, SceneFiles::DumpScene(other));
    EXPECT_TRUE(difference.empty()) << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(LevelShards, ShippedScenes, ::testing::Range(0, kLevelShards));

}  // namespace
}  // namespace tiptoe::testing
