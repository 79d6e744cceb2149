/*
 * Feeds faulty scene text to the loader and compares the error line that comes back with the
 * expected one. Scene() puts object text into the list of a scene file, Refused() gives the error
 * of a text that must not load, and LoadOne() gives the object of one that must. The tests go from
 * single faults to a fault after much good content, then to limits on depth and count, which need
 * prefabs written to a scratch folder. The layer resolver is static state that the fixture clears
 * after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class BadFiles : public SceneFileTest {
 protected:
  // An installed resolver would outlive its test, and the row with layer "Police" below expects
  // the message given while there is none. The destructor also runs when a test stops early at a
  // failed assertion.
  ~BadFiles() override { SceneFiles::SetLayerResolver(nullptr); }
};

TEST_F(BadFiles, EachFaultIsOneLineNamingFileObjectAndField) {
  struct Case {
    std::string text;
    std::string error;  // the whole line, or its start when it ends in "..."
  };
  // Positions count from 1 and point at the offending token: Scene() puts 13 characters before the
  // object in the last row, whose second "value" starts at character 86, hence column 99. An
  // object without a usable name is shown by its index, [0], and a nested one by its path, A/B. A
  // line break inside a name comes out as a space, which keeps the error on one line.
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": }\n]}", "T.json: line 2, column 12: syntax error while parsing value..."},
      {"", "T.json: line 1, column 1: syntax error while parsing value..."},
      {"{\"objects\": [{\"name\": 1e999}]}", "T.json: line 1, column 23: number overflow parsing '1e999'"},
      {"[]", "T.json: a scene file is an object {\"objects\": [...]}"},
      {"{}", "T.json: a scene file needs a list \"objects\""},
      {"{\"objects\": [], \"extra\": 1}", "T.json: unknown key \"extra\" (a scene file has \"objects\")"},
      {Scene("3"), "T.json: [0]: an object is a JSON object {\"name\": ..., ...}"},
      {Scene(R"({"name": 3})"), "T.json: [0]: \"name\" must be a string"},
      {Scene(R"({"name": "A", "compnents": []})"), "T.json: A: unknown key \"compnents\" in an object"},
      {Scene(R"({"name": "A", "active": "yes"})"), "T.json: A: \"active\" must be true or false"},
      {Scene(R"({"name": "A", "layer": 32})"), "T.json: A: layer 32 is not in 0..31"},
      {Scene(R"({"name": "A", "layer": "Police"})"),
       "T.json: A: layer \"Police\": layer names are not known yet; give a number"},
      {Scene(R"({"name": "A", "transform": {"position": [1, 2]}})"),
       "T.json: A: Transform.position: expected [x, y, z]"},
      {Scene(R"({"name": "A", "transform": {"rotation": [0, "x", 0]}})"),
       "T.json: A: Transform.rotation: expected Euler angles..."},
      {Scene(R"({"name": "A", "transform": {"size": [1, 2, 3]}})"), "T.json: A: unknown key \"size\" in a transform"},
      {Scene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probee"}]}]})"),
       "T.json: A/B: unknown component type \"Probee\""},
      {Scene(R"({"name": "A", "components": [{"fields": {}}]})"), "T.json: A: a component needs a \"type\""},
      {Scene(R"({"name": "A", "components": [{"type": "Transform"}]})"),
       "T.json: A: every object has its Transform; set it with \"transform\""},
      {Scene(R"({"name": "A", "components": [{"type": "AbstractPart"}]})"),
       "T.json: A: AbstractPart cannot be created (it is abstract)"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "fields": {"vaule": 1}}]})"),
       "T.json: A: Probe.vaule: unknown field"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "enabled": 1}]})"),
       "T.json: A: Probe: \"enabled\" must be true or false"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "fields": []}]})"),
       "T.json: A: Probe: \"fields\" must be an object {\"field\": value}"},
      {Scene(R"({"name": "A", "children": {}})"), "T.json: A: \"children\" must be a list"},
      {Scene(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"), "T.json: B: duplicate id \"x\""},
      {Scene(R"({"name": "A", "id": "a/b"})"), "T.json: A: \"id\" must be a short non-empty string without \"/\""},
      {Scene("{\"name\": \"Line\\nBreak\", \"tag\": 1}"), "T.json: Line Break: \"tag\" must be a string"},
      {"{\"objects\": [\n {\"name\": \"A\",\n  \"name\": \"B\"}]}",
       "T.json: line 3, column 3: the key \"name\" is given twice"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "fields": {"value": 1, "other": null, "value": 2}}]})"),
       "T.json: line 1, column 99: the key \"value\" is given twice"},
  };
  for (const Case& c : cases) {
    std::string error = Refused(c.text);
    // Dots count as a cut only at the very end, so the row ending in "[...]}" is compared whole.
    // The size check comes first because the unsigned subtraction would wrap on a shorter string.
    if (c.error.size() > 3 && c.error.compare(c.error.size() - 3, 3, "...") == 0)
      EXPECT_THAT(error, StartsWith(c.error.substr(0, c.error.size() - 3))) << c.text;
    else
      EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(BadFiles, ALateFaultTakesBackEverythingBeforeIt) {
  // Many good objects, a prefab instance and a template first; the fault is in the last reference.
  std::string objects;
  for (int i = 0; i < 50; ++i)
    objects += R"({"name": "Good)" + std::to_string(i) + R"(", "components": [{"type": "Probe"}]},)";
  // The loop left a comma after Good49, so the list carries straight on here. Good49 itself
  // exists; the target fails at the second step of its path.
  objects += R"({"prefab": "Prefabs/Squad"},
    {"name": "Last", "components": [{"type": "Everything", "fields": {"spawn": {"prefab": "Prefabs/Bullet"},
        "target": "Good49/Nothing"}}]})";
  EXPECT_EQ(Refused(Scene(objects)), "T.json: Last: Everything.target: no object at \"Good49/Nothing\"");
  EXPECT_EQ(world.Find("Good0"), nullptr);
  EXPECT_EQ(world.Find("Squad"), nullptr);
  // Comparing the whole root list also catches leftovers under names not looked up above, and
  // shows that the object present before the load survives it.
  EXPECT_EQ(world.RootObjects(), std::vector<GameObject*>{existing_});
}

TEST_F(BadFiles, LayerNamesWorkOnceAResolverIsInstalled) {
  SceneFiles::SetLayerResolver([](std::string_view name) -> std::optional<int> {
    if (name == "Police") return 9;
    // An empty optional means the name is unknown. That gives the "unknown layer" message, which
    // differs from the one given without a resolver.
    return std::nullopt;
  });
  EXPECT_EQ(LoadOne(Scene(R"({"name": "A", "layer": "Police"})"))->layer(), 9);
  EXPECT_EQ(Refused(Scene(R"({"name": "B", "layer": "Polise"})")), "T.json: B: unknown layer \"Polise\"");
}

TEST_F(BadFiles, SizesAreBounded) {
  // Nesting of the JSON itself.
  std::string deep(150, '[');
  // Twelve characters come before the brackets, so column 112 is the 100th bracket. The outer
  // object is level 1, which makes that bracket level 101, the first one too deep.
  EXPECT_THAT(Refused("{\"objects\": " + deep),
              StartsWith("T.json: line 1, column 112: nested deeper than 100 levels"));

  ScratchResources scratch;
  ResourcesAt at(scratch.folder());
  // Objects nested deeper than the bound, through prefabs (each file stays shallow).
  auto tower = [](const std::string& innermost) {
    std::string t = innermost;
    for (int i = 1; i < 40; ++i) t = R"({"name": "T)" + std::to_string(i) + R"(", "children": [)" + t + "]}";
    return t;
  };
  scratch.Write("Prefabs/Tower", tower(R"({"name": "T0"})"));
  // Stack has a Tower inside its own innermost object: 40 + 40 = 80 levels, above 64, while Tower
  // alone still loads.
  scratch.Write("Prefabs/Stack", tower(R"({"name": "T0", "children": [{"prefab": "Prefabs/Tower"}]})"));
  EXPECT_EQ(LoadOne(Scene(R"({"prefab": "Prefabs/Tower"})"))->name(), "T39");
  EXPECT_THAT(Refused(Scene(R"({"prefab": "Prefabs/Stack"})")), HasSubstr("objects nest deeper than 64 levels"));

  // Too many objects, through repeated instances of a wide prefab.
  std::string wide = R"({"name": "W", "children": [)";
  // One instance is 1000 objects, the root and 999 children. Fifty of them would be exactly 50000,
  // so it takes the 51st to pass the bound.
  for (int i = 0; i < 999; ++i) wide += std::string(i ? "," : "") + "{}";
  scratch.Write("Prefabs/Wide", wide + "]}");
  std::string many;
  for (int i = 0; i < 51; ++i) many += std::string(i ? "," : "") + R"({"prefab": "Prefabs/Wide"})";
  EXPECT_THAT(Refused(Scene(many)), HasSubstr("more than 50000 objects"));

  // Prefab nesting deeper than the bound.
  for (int i = 0; i < 20; ++i)
    scratch.Write("Prefabs/N" + std::to_string(i),
                  R"({"name": "N", "children": [{"prefab": "Prefabs/N)" + std::to_string(i + 1) + R"("}]})");
  // N0 to N20 make 21 nested prefabs, above 16 but far below the 64 object levels. N20 ends the
  // chain in an existing file, so neither a missing prefab nor a loop can be the reason for the
  // refusal.
  scratch.Write("Prefabs/N20", R"({"name": "End"})");
  EXPECT_THAT(Refused(Scene(R"({"prefab": "Prefabs/N0"})")), HasSubstr("prefabs nest deeper than 16 levels"));
}

}  // namespace
}  // namespace tiptoe::testing
