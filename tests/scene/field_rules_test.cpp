// Declared field bounds and required references, as the scene reader enforces them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::StartsWith;

class FieldRules : public SceneFileTest {};

struct RefusedCase {
  // Shown by SCOPED_TRACE when a row fails, since the error text alone would not tell which rule
  // was being tried.
  const char* what;
  const char* objects;
  const char* line;  // the whole error line, or its start when it ends in "..."
};

TEST_F(FieldRules, AFileBreakingARuleIsRefusedNamingFileObjectAndField) {
  // Apart from the rule under test the rows fill in rig, often with the object's own name, so that
  // a missing reference cannot be the error reported instead. List elements count from 0: in [1,
  // 0.1, -0.25] the bad value is element 2. For an object that comes from a prefab the message
  // also names that prefab, because the value may be set there or in an override.
  const RefusedCase cases[] = {
      {"below the minimum", R"({"name": "G", "components": [{"type": "Rules", "fields": {"speed": -3, "rig": "G"}}]})",
       "T.json: G: Rules.speed: -3 is below the minimum 0"},
      {"above the maximum", R"({"name": "G", "components": [{"type": "Rules", "fields": {"index": 4, "rig": "G"}}]})",
       "T.json: G: Rules.index: 4 is above the maximum 3"},
      {"a list element out of range",
       R"({"name": "G", "components": [{"type": "Rules", "fields": {"times": [1, 0.1, -0.25], "rig": "G"}}]})",
       "T.json: G: Rules.times: element 2: -0.25 is below the minimum 0"},
      {"a required reference left out",
       R"({"name": "Guards", "children": [{"name": "G2", "components": [{"type": "Rules"}]}]})",
       "T.json: Guards/G2: Rules.rig: required but not set"},
      {"a required reference set to null",
       R"({"name": "G", "components": [{"type": "Rules", "fields": {"rig": null}}]})",
       "T.json: G: Rules.rig: required but null"},
      {"a required reference that resolves to nothing",
       R"({"name": "G", "components": [{"type": "Rules", "fields": {"rig": "#nobody"}}]})",
       "T.json: G: Rules.rig: no object with id \"nobody\""},
      {"a required asset left out", R"({"name": "G", "components": [{"type": "Skinned"}]})",
       "T.json: G: Skinned.skin: required but not set"},
      {"a required reference inside a prefab instance",
       R"({"name": "Guards", "children": [{"prefab": "Prefabs/Ruled", "name": "Guard2"}]})",
       "T.json: Guards/Guard2/Arm: Rules.rig: required but not set (the object comes from Prefabs/Ruled; set it there "
       "or in an override)"},
      {"an override clearing a required reference",
       R"({"prefab": "Prefabs/Ruled", "overrides": [{"path": "Arm", "component": "Rules", "fields": {"rig": null}}]})",
       "T.json: Ruled/Arm: Rules.rig: required but null..."},
      {"an override breaking a bound",
       R"({"name": "Guards", "children": [{"prefab": "Prefabs/Ruled", "name": "Guard2",
           "overrides": [{"path": "Arm", "component": "Rules", "fields": {"rig": "", "speed": -0.5}}]}]})",
       "T.json: Guards/Guard2/Arm: Rules.speed: -0.5 is below the minimum 0"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = Refused(Scene(c.objects));
    std::string line = c.line;
    if (line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0)
      EXPECT_THAT(error, StartsWith(line.substr(0, line.size() - 3)));
    else
      EXPECT_EQ(error, line);
  }
}

TEST_F(FieldRules, ValuesOnTheBoundsAndUnboundedNegativesLoad) {
  // Bounds are inclusive: 0 is the minimum of speed and 3 the maximum of index, while 4 is refused
  // above. drift has no lower bound, so -7 passes.
  GameObject* go = LoadOne(Scene(R"({"name": "G", "components": [{"type": "Rules", "fields": {
      "speed": 0, "index": 3, "times": [0, 2.5], "drift": -7, "rig": "G"}}]})"));
  ASSERT_NE(go, nullptr);
  auto* rules = go->GetComponent<Rules>();
  EXPECT_EQ(rules->speed, 0);
  EXPECT_EQ(rules->index, 3);
  EXPECT_EQ(rules->drift, -7);
  // An object may refer to itself; the path "G" leads back to the object that holds the component.
  EXPECT_EQ(rules->rig.get(), go);
}

TEST_F(FieldRules, AnInstanceMayWireWhatItsPrefabLeavesOpen) {
  // Required references are checked after the overrides are applied, otherwise the open rig in the
  // prefab would refuse this file. "Target" is a later root of the scene, outside the prefab.
  auto roots = Load(Scene(R"({"prefab": "Prefabs/Ruled", "name": "R",
                              "overrides": [{"path": "Arm", "component": "Rules", "fields": {"rig": "Target"}}]},
                             {"name": "Target"})"));
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->transform()->Find("Arm")->gameObject()->GetComponent<Rules>()->rig.get(), roots[1]);
  // The prefab alone is a template, wired when it is copied.
  std::string error;
  // A required reference left open is an error in a scene but not in a template.
  EXPECT_NE(SceneFiles::LoadPrefab(world, "Prefabs/Ruled", &error), nullptr) << error;
}

TEST_F(FieldRules, ABoundInAPrefabFileNamesThePrefabAndTheInstance) {
  ScratchResources scratch;
  // The scratch file gives speed a value below its minimum of 0, inside the prefab itself and not
  // through an override.
  scratch.Write("Prefabs/Fast",
                R"({"name": "Fast", "components": [{"type": "Rules", "fields": {"speed": -1, "rig": ""}}]})");
  ResourcesAt at(scratch.folder());
  // A bound is blamed on the file that holds the value. The object goes by its name in the prefab,
  // Fast, and the instance name F1 appears only in the part that tells where the prefab was used.
  EXPECT_EQ(Refused(Scene(R"({"prefab": "Prefabs/Fast", "name": "F1"})")),
            "Prefabs/Fast.json: Fast: Rules.speed: -1 is below the minimum 0 (from T.json: F1)");
}

}  // namespace
}  // namespace tiptoe::testing
