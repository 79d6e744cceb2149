/*
 * Exercises named scene loading and the build list against the fixture resources and against files
 * written on the spot. The fixture's constructor installs the scene loader in the World, after
 * which LoadSceneNow replaces the scene at once and RequestSceneLoad leaves the work to the next
 * Step. Probe's journal shows which hooks ran and in what order, so the tests clear it before the
 * phase they want to observe. Failures are provoked through a scratch folder that temporarily
 * takes over the resource path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class SceneLoading : public SceneFileTest {
 protected:
  // The base constructor has already registered the component types and pointed the resources at
  // the fixtures, so loading by name works from the first line of a test.
  SceneLoading() { SceneFiles::InstallSceneLoader(world); }
  std::vector<std::string>& journal() { return Probe::Journal(); }
};

TEST_F(SceneLoading, HooksRunObjectByObjectInSceneOrder) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Small", &error)) << error;
  EXPECT_EQ(world.activeSceneName(), "Small");
  // First's second Probe is disabled: Awake only. Hidden is inactive, and so is Deep below it.
  EXPECT_THAT(journal(), ElementsAre("Existing.OnDisable", "Existing.OnDestroy", "First.Awake", "First.OnEnable",
                                     "First.Awake", "Hidden.Awake", "Deep.Awake", "Second.Awake", "Second.OnEnable"));
  // Emptying the journal here separates the hooks run by the load itself from Start, which waits
  // for the first frame.
  journal().clear();
  Step();
  EXPECT_THAT(journal(), ElementsAre("First.Start", "Second.Start"));
  GameObject* second = world.Find("Second");
  ASSERT_NE(second, nullptr);
  // Find passes over inactive objects, so Deep is reached through the reference held by Second's
  // Probe; this also shows that the reference was resolved to an inactive object.
  EXPECT_EQ(second->GetComponent<Probe>()->other.get()->name(), "Deep");
  EXPECT_EQ(world.Find("Deep"), nullptr) << "inactive in the hierarchy";
}

TEST_F(SceneLoading, ARefusedSceneLeavesTheCurrentOneRunning) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Small", &error)) << error;
  Step();
  journal().clear();
  ScratchResources scratch;
  // The first object is valid and only the second names an unknown type, so the test covers a
  // failure that comes after a good entry.
  scratch.Write("Scenes/Bad", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]},
                                              {"name": "Worse", "components": [{"type": "Nope"}]}]})");
  {
    // The inner scope puts the fixture path back before the later steps, while scratch itself
    // lives until the end of the test.
    ResourcesAt at(scratch.folder());
    EXPECT_FALSE(world.LoadSceneNow("Bad", &error));
    EXPECT_EQ(error, "Scenes/Bad.json: Worse: unknown component type \"Nope\"");
    EXPECT_FALSE(world.LoadSceneNow("Absent", &error));
    EXPECT_THAT(error, StartsWith("Scenes/Absent.json: no resource \"Scenes/Absent\""));
  }
  // Destroyed objects leave the World only at the end of a frame, so a step is needed before
  // checking that First is still there.
  Step();
  EXPECT_EQ(world.activeSceneName(), "Small");
  EXPECT_NE(world.Find("First"), nullptr);
  EXPECT_EQ(world.Find("New"), nullptr);
  EXPECT_TRUE(journal().empty()) << "nothing of the current scene was disabled or destroyed";

  // Through the frame, a scene that cannot be read is an error line and changes nothing either.
  Log::StartCapture();
  world.RequestSceneLoad("Absent");
  Step();
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0].text, StartsWith("cannot load scene Absent: Scenes/Absent.json: no resource"));
  EXPECT_NE(world.Find("First"), nullptr);
}

TEST_F(SceneLoading, TemplatesSurviveSceneChanges) {
  std::string error;
  GameObject* bullet = SceneFiles::LoadPrefab(world, "Prefabs/Bullet", &error);
  ASSERT_NE(bullet, nullptr) << error;
  ASSERT_TRUE(world.LoadSceneNow("Small", &error)) << error;
  ASSERT_TRUE(world.LoadSceneNow("Other", &error)) << error;
  Step();
  // Getting the same pointer back after two scene loads shows that the template was kept, not
  // destroyed and read again.
  EXPECT_EQ(SceneFiles::LoadPrefab(world, "Prefabs/Bullet", &error), bullet);
  EXPECT_NE(world.Find("OtherRoot"), nullptr);
  EXPECT_EQ(world.Find("First"), nullptr);
}

TEST_F(SceneLoading, TheBuildListComesFromItsFile) {
  // A list that differs from the file makes the next check prove that loading replaced the old
  // entries.
  SceneManager::SetBuildList({"Before"});
  std::string error;
  ASSERT_TRUE(SceneFiles::LoadBuildList(&error)) << error;
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Small", "Other"));

  ScratchResources scratch;
  // Declared after scratch and so destroyed before it: the resource path is restored before the
  // folder is removed.
  ResourcesAt at(scratch.folder());
  scratch.Write("Scenes/Loading", R"({"objects": []})");
  struct Case {
    const char* text;
    const char* error;
  };
  // An expected text ending in "..." is compared as a prefix, the others whole. Entries count from
  // 0, and "Loading" exists in the scratch folder, so a failure falls on entry 1. The unfinished
  // list is 11 characters long, which puts its error at column 12, just past the end.
  const Case cases[] = {
      {R"({"scenes": []})", "Scenes/BuildList.json: expected a list of scene names [\"Loading\", \"Stage1\", ...]"},
      {R"([])", "Scenes/BuildList.json: expected a list of scene names [\"Loading\", \"Stage1\", ...]"},
      {R"(["Loading", 3])", "Scenes/BuildList.json: entry 1: expected a scene name"},
      {R"(["Loading", "Loading"])", "Scenes/BuildList.json: entry 1: scene \"Loading\" is listed twice"},
      {R"(["Loading", "Stage9"])",
       "Scenes/BuildList.json: entry 1: scene \"Stage9\": no resource \"Scenes/Stage9\"..."},
      {R"(["Loading",)", "Scenes/BuildList.json: line 1, column 12: syntax error..."},
  };
  for (const Case& c : cases) {
    scratch.Write("Scenes/BuildList", c.text);
    EXPECT_FALSE(SceneFiles::LoadBuildList(&error)) << c.text;
    std::string expected = c.error;
    // Only a trailing "..." counts: the first two messages contain dots too, but end in "]" and
    // are compared exactly.
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
      EXPECT_THAT(error, StartsWith(expected.substr(0, expected.size() - 3)));
    else
      EXPECT_EQ(error, expected);
  }
  std::filesystem::remove(scratch.folder() / "Scenes/BuildList.json");
  EXPECT_FALSE(SceneFiles::LoadBuildList(&error));
  EXPECT_THAT(error, StartsWith("Scenes/BuildList.json: no resource"));
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Small", "Other")) << "a refused list changes nothing";

  scratch.Write("Scenes/BuildList", R"(["Loading"])");
  ASSERT_TRUE(SceneFiles::LoadBuildList(&error)) << error;
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Loading"));
  // The list is set through a static call and doesn't belong to this test's World, so it is
  // emptied to keep "Loading" from reaching later tests.
  SceneManager::SetBuildList({});
}

}  // namespace
}  // namespace tiptoe::testing
