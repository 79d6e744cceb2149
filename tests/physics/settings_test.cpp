// The project's layer settings file: names, the matrix, lookups, and refusing bad files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"

namespace tiptoe {
namespace {

TEST(PhysicsSettingsFile, TheProjectDeclaresTheGameLayersAndDropsThroughFloors) {
  // The reload comes before the capture, and the Project() call inside the capture is what reads
  // the file and logs its errors.
  PhysicsSettings::ReloadProject();
  Log::StartCapture();
  const PhysicsSettings& s = PhysicsSettings::Project();
  auto lines = Log::StopCapture();
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(lines.empty()) << lines.front().text;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  for (const char* name : {"Floor", "Police", "ForceDrop", "IgnoreIndicatorRaycast", "Player"}) {
    int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  int drop = LayerMask::NameToLayer("ForceDrop"), floor = LayerMask::NameToLayer("Floor");
  EXPECT_FALSE(s.LayersCollide(drop, floor));
  EXPECT_FALSE(s.LayersCollide(floor, drop));
  EXPECT_TRUE(s.LayersCollide(drop, 0)) << "a dropped body still meets kill zones on other layers";
  EXPECT_TRUE(s.LayersCollide(floor, 0));
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // Layers run from 0 to 31, so 32 is the first index out of range and has no name.
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // A name that is not a layer adds no bit to the mask; its lookup gives -1, which is not a valid
  // shift count.
  EXPECT_EQ(LayerMask::GetMask({"Police", "IgnoreIndicatorRaycast", "NoSuchLayer"}),
            (1 << LayerMask::NameToLayer("Police")) | (1 << LayerMask::NameToLayer("IgnoreIndicatorRaycast")));
  EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << LayerMask::NameToLayer("Ignore Raycast")), 0);
}

struct BadFile {
  const char* text;
  const char* reason;  // part of the error
};

class BadSettings : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSettings, AreRefusedWithTheReason) {
  PhysicsSettings s;
  // An unusual gravity marks the object, so a parse that changed it before failing would show up
  // below.
  s.gravity = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(PhysicsSettings::Parse(GetParam().text, s, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(s.gravity, (Vector3{1, 2, 3})) << "a refused file changes nothing";
}

// Each text breaks one rule, and the reason is a fragment of the expected error. In ["A", 7] the
// number sits at index 1, hence "layer 1". The last list holds 33 names, "0" to "32", one more
// than the 32 that fit.
INSTANTIATE_TEST_SUITE_P(
    PhysicsSettingsFile, BadSettings,
    ::testing::Values(BadFile{"{", "JSON"}, BadFile{"[]", "object"}, BadFile{R"({"layers": 3})", "array"},
                      BadFile{R"({"layers": ["A", "A"]})", "twice"}, BadFile{R"({"layers": ["A", 7]})", "layer 1"},
                      BadFile{R"({"layers": ["A"], "ignoreCollisions": [["A", "B"]]})", "\"B\" is not a layer"},
                      BadFile{R"({"layers": ["A"], "ignoreCollisions": [["A"]]})", "pair"},
                      BadFile{R"({"layers": ["A"], "gravity": [0, 1]})", "gravity"},
                      BadFile{R"({"layers": ["A"], "colour": 1})", "unknown setting"},
                      BadFile{R"({"layers": ["0","1","2","3","4","5","6","7","8","9","10","11","12","13","14","15","16",
                                              "17","18","19","20","21","22","23","24","25","26","27","28","29","30","31","32"]})",
                              "32 layers"}));

TEST(PhysicsSettingsFile, GoodFileSetsTheMatrixBothWays) {
  PhysicsSettings s;
  std::string error;
  // A layer's number is its place in the array: Default is 0, the empty name leaves 1 unnamed, and
  // Ghost is 2. An ignored pair is written once but applies both ways, and a layer can also ignore
  // itself.
  ASSERT_TRUE(PhysicsSettings::Parse(
      R"({"layers": ["Default", "", "Ghost"], "ignoreCollisions": [["Ghost", "Default"], ["Ghost", "Ghost"]],
          "gravity": [0, -1, 0], "queriesHitTriggers": false})",
      s, &error))
      << error;
  EXPECT_FALSE(s.LayersCollide(0, 2));
  EXPECT_FALSE(s.LayersCollide(2, 0));
  EXPECT_FALSE(s.LayersCollide(2, 2));
  EXPECT_TRUE(s.LayersCollide(0, 0));
  EXPECT_TRUE(s.LayersCollide(2, 5));
  EXPECT_EQ(s.NameToLayer("Ghost"), 2);
  EXPECT_EQ(s.LayerToName(1), "");
  EXPECT_EQ(s.gravity, (Vector3{0, -1, 0}));
  EXPECT_FALSE(s.queriesHitTriggers);
}

TEST(PhysicsSettingsFile, MissingFileGivesOneErrorNamingItAndTheDefaults) {
  auto saved = Application::resourcesPath();
  auto empty = std::filesystem::temp_directory_path() / "tiptoe_physics_no_settings";
  std::filesystem::create_directories(empty);
  Application::SetResourcesPath(empty);
  PhysicsSettings::ReloadProject();
  // Two Project() calls run inside the capture, so the single line expected below shows that the
  // failed load is not reported again on the next access.
  Log::StartCapture();
  PhysicsSettings s = PhysicsSettings::Project();  // a copy: the reload below replaces it
  (void)PhysicsSettings::Project();
  auto lines = Log::StopCapture();
  // The real path goes back before the checks, because a failed ASSERT returns at once and would
  // leave later tests on the empty folder.
  Application::SetResourcesPath(saved);
  PhysicsSettings::ReloadProject();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_NE(lines[0].text.find("ProjectSettings/Physics.json"), std::string::npos) << lines[0].text;
  EXPECT_EQ(s.NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(s.NameToLayer("ForceDrop"), -1);
  EXPECT_TRUE(s.LayersCollide(3, 7));
}

}  // namespace
}  // namespace tiptoe
