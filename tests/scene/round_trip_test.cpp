/*
 * These tests dump objects to JSON, load the dump into a second world, dump again and compare both
 * texts, then check pointers and values on the reloaded objects. Comparing dumps alone would miss
 * anything lost the same way twice, hence the checks on objects. Further tests cover what a dump
 * leaves out, how numbers are written, how prefab instances shrink to overrides, and what is
 * logged when something cannot be written. Dumps of the fixture's world begin with an object named
 * "Existing", so indices into them are one higher than in the scene text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/json_difference.h"
#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::HasSubstr;

::testing::AssertionResult SameJson(const Json& a, const Json& b) {
  // An empty string means no difference; otherwise the text becomes the failure message, which
  // says more than two whole dumps printed side by side.
  std::string difference = JsonDifference(a, b);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// The scene gathers names that paths handle badly: two Levels, two Twins, a name holding a slash,
// one beginning with "#" and an empty one. The fields add escapes in a string, very small and
// large floats, the largest 32-bit integer, an empty list, and nulls inside lists.
constexpr const char* kRichScene = R"({"objects": [
  {"name": "Level", "tag": "Floor", "layer": 4, "transform": {"position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 2, 1]},
   "children": [
     {"name": "Twin", "components": [{"type": "Probe", "fields": {"value": 1}}]},
     {"name": "Twin", "active": false, "components": [{"type": "Probe", "enabled": false, "fields": {"value": 2}}]},
     {"name": "a/b", "components": [{"type": "Probe"}]},
     {"name": "#hash", "id": "hash"},
     {"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body/Head", "component": "Probe", "fields": {"value": 9}}]}]},
  {"name": "Level"},
  {"name": "Wiring", "id": "w", "components": [
     {"type": "Probe"}, {"type": "Probe", "fields": {"value": 5, "other": "#w"}},
     {"type": "Everything", "fields": {
        "flag": true, "count": 3, "small": 7, "speed": 0.1, "label": "x\"y\n", "mood": "Chasing",
        "size": [0.5, 0.25], "offset": [1e-7, -2, 3e20], "turn": [33, 44, 55], "tint": "#10203040",
        "target": "Level/Twin", "anchor": {"ref": "#second", "component": "Transform"},
        "probe": {"ref": "#w", "component": "Probe", "index": 1}, "anything": "#slash",
        "numbers": [-1, 0, 2147483647], "words": [], "targets": ["#second", "#slash", "#hash", "Level/G/Body/Head", null, "#blank"],
        "probes": [{"prefab": "Prefabs/Bullet"}],
        "onFire": [{"target": "Level/G", "operation": "Ping"}, {"target": "#second", "operation": "SetActive", "arg": true},
                   {"target": "#w", "operation": "Count", "arg": 2.5}, {"target": null, "operation": "Ping"}],
        "asset": "Materials/Blue", "assets": ["Materials/Red", null], "spawn": {"prefab": "Prefabs/Guard"}}}]},
  {"name": "Holder", "children": [{"name": "Second", "id": "second"}, {"name": "Slash", "id": "slash"},
                                  {"name": "", "id": "blank"}]}
]})";

class RoundTrip : public SceneFileTest {};

TEST_F(RoundTrip, ALoadedDumpIsTheSameScene) {
  auto roots = Load(kRichScene);
  ASSERT_EQ(roots.size(), 4u);
  // References to objects no path leads to become ids in the dump.
  auto* holder = roots[3];
  // After both renames "Holder/Twin" leads to the object with id second, so the one with id slash
  // can be written only by id.
  holder->transform()->GetChild(0)->gameObject()->set_name("Twin");  // ambiguous now
  holder->transform()->GetChild(1)->gameObject()->set_name("Twin");

  // Capturing starts after the load, so only lines logged by the dump are counted.
  Log::StartCapture();
  Json first = SceneFiles::DumpScene(world);
  EXPECT_TRUE(Log::StopCapture().empty()) << "everything of this scene can be written";

  // A fresh world makes sure that no reference can resolve to an object of the first one.
  World other;
  std::vector<GameObject*> reloaded;
  std::string error;
  // The dump goes through text, so escaping and number formatting are tested along with the
  // structure.
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", first.dump(2), reloaded, &error)) << error << "\n"
                                                                                              << first.dump(2);
  Json second = SceneFiles::DumpScene(other);
  EXPECT_TRUE(SameJson(first, second)) << first.dump(2) << "\n----\n" << second.dump(2);

  // And the reloaded objects are wired as the originals were.
  ASSERT_EQ(reloaded.size(), 5u);  // "Existing" came along
  // With "Existing" at 0, the order is Level at 1, the second Level at 2, Wiring at 3 and Holder
  // at 4.
  GameObject* wiring = reloaded[3];
  auto* e = wiring->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  GameObject* level = reloaded[1];
  GameObject* newHolder = reloaded[4];
  EXPECT_EQ(e->target.get(), level->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(e->anchor.get(), newHolder->transform()->GetChild(0));
  // Index 1 is the second Probe on Wiring; a dump that wrote only the object's path would come
  // back with the first.
  EXPECT_EQ(e->probe.get(), wiring->GetComponents<Probe>()[1]);
  EXPECT_EQ(e->targets[1].get(), newHolder->transform()->GetChild(1)->gameObject());
  // This object is named "#hash", which as a plain path would read as an id.
  EXPECT_EQ(e->targets[2].get(), level->transform()->GetChild(3)->gameObject());
  EXPECT_EQ(e->targets[5].get(), newHolder->transform()->GetChild(2)->gameObject()) << "no path reaches an empty name";
  EXPECT_EQ(e->anything.get(), newHolder->transform()->GetChild(1)) << "a Ref<Component> takes the first component";
  EXPECT_EQ(e->probes[0].get()->gameObject()->name(), "Bullet");
  EXPECT_TRUE(e->spawn->isTemplate());
  EXPECT_EQ(e->label, "x\"y\n");
  EXPECT_FALSE(level->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(level->transform()->GetChild(1)->gameObject()->GetComponent<Probe>()->enabled());
  EXPECT_EQ(level->tag(), "Floor");
  EXPECT_EQ(level->layer(), 4);
  // The rotation passes through angles and floats, so it is compared by the angle between the two,
  // not bit by bit.
  EXPECT_LT(Quaternion::Angle(level->transform()->localRotation(), Quaternion::Euler(10, 20, 30)), 1e-3f);
}

TEST_F(RoundTrip, AnObjectDumpIsAPrefabFile) {
  std::string error;
  GameObject* squad = SceneFiles::LoadPrefab(world, "Prefabs/Squad", &error);
  ASSERT_NE(squad, nullptr) << error;
  Json first = SceneFiles::DumpObject(*squad);
  EXPECT_EQ(first["components"][0]["fields"]["target"], "Leader/Body/Head") << "paths start below the root";
  EXPECT_EQ(first["components"][0]["fields"]["probe"], "Leader") << "the first Probe there: a path is enough";
  EXPECT_EQ(first["children"][0]["prefab"], "Prefabs/Guard") << "the nested instances stay instances";

  ScratchResources scratch;
  // The dump still names Prefabs/Guard, so the scratch folder needs the fixture's resources beside
  // the new file.
  std::filesystem::copy(FixtureResources(), scratch.folder(), std::filesystem::copy_options::recursive);
  scratch.Write("Prefabs/Crew", first.dump());
  // Declared after scratch and so destroyed before it: the folder outlives the object that points
  // at it.
  ResourcesAt at(scratch.folder());
  // Templates are kept per world, so a new one has to read Guard again from the scratch folder.
  World other;
  GameObject* tpl = SceneFiles::LoadPrefab(other, "Prefabs/Crew", &error);
  ASSERT_NE(tpl, nullptr) << error << "\n" << first.dump(2);
  EXPECT_TRUE(SameJson(first, SceneFiles::DumpObject(*tpl)));
}

TEST_F(RoundTrip, AVariantPrefabDumpsAndReadsBackTheSame) {
  std::string error;
  GameObject* variant = SceneFiles::LoadPrefab(world, "Prefabs/CapGuard", &error);
  ASSERT_NE(variant, nullptr) << error;
  // The variant is dumped from its loaded template, so no instance in a scene is needed.
  Json first = SceneFiles::DumpObject(*variant);

  ScratchResources scratch;
  std::filesystem::copy(FixtureResources(), scratch.folder(), std::filesystem::copy_options::recursive);
  scratch.Write("Prefabs/CapCrew", first.dump());
  ResourcesAt at(scratch.folder());
  World other;
  GameObject* tpl = SceneFiles::LoadPrefab(other, "Prefabs/CapCrew", &error);
  ASSERT_NE(tpl, nullptr) << error << "\n" << first.dump(2);
  EXPECT_TRUE(SameJson(first, SceneFiles::DumpObject(*tpl)));
  // The path is walked in the reloaded tree, so the target check below proves that the reference
  // leads to this tree's own cap and not to the first template's.
  Transform* cap = tpl->transform()->Find("Body/Head/Cap");
  ASSERT_NE(cap, nullptr) << first.dump(2);
  EXPECT_EQ(tpl->GetComponent<Everything>()->target.get(), cap->gameObject());
}

// Whether a dumped value equals what a fresh component of its class holds.
class DefaultsOnly final : public FieldContext {
 public:
  // Null answers every reference and asset, so a fresh component can be saved without a world or
  // any files.
  Json SaveReference(const Object*, const TypeInfo*) override { return nullptr; }
  // FindDefaults only saves, so the loading half turns everything down.
  bool LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override { return false; }
  std::shared_ptr<Object> LoadAsset(std::string_view, const Json&) override { return nullptr; }
  Json SaveAsset(const std::shared_ptr<Object>&) override { return nullptr; }
  void Fail(std::string) override {}
};

// Every default that `objects` (a dump's list, outside prefab instances) still writes.
void FindDefaults(const Json& objects, const std::string& at, std::vector<std::string>& found) {
  DefaultsOnly ctx;
  for (const Json& o : objects) {
    // The fallback name serves only the report's path. The check below falls back to an empty
    // string instead, so an object without a name passes while one that writes "GameObject" is
    // reported.
    const std::string here = at + "/" + o.value("name", std::string("GameObject"));
    // An override may have to write a default, such as false over a prefab's true, so instances
    // are skipped together with the components and children added to them.
    if (o.contains("prefab")) continue;
    if (o.value("name", std::string()) == "GameObject") found.push_back(here + " name");
    if (o.value("tag", std::string()) == "Untagged") found.push_back(here + " tag");
    if (o.contains("layer") && o["layer"] == 0) found.push_back(here + " layer");
    if (o.contains("active") && o["active"] == true) found.push_back(here + " active");
    if (auto t = o.find("transform"); t != o.end()) {
      if (t->empty()) found.push_back(here + " empty transform");
      // Json compares integers and floating numbers by value, so these integer zeros also match a
      // dumped 0.0.
      if (t->contains("position") && (*t)["position"] == Json::array({0, 0, 0})) found.push_back(here + " position");
      if (t->contains("rotation") && (*t)["rotation"] == Json::array({0, 0, 0, 1})) found.push_back(here + " rotation");
      if (t->contains("scale") && (*t)["scale"] == Json::array({1, 1, 1})) found.push_back(here + " scale");
    }
    for (const Json& c : o.value("components", Json::array())) {
      const TypeInfo* type = TypeRegistry::Find(c["type"].get<std::string>());
      // A fatal assertion can only stand in a function returning void, which is why the findings
      // go out through a parameter. It leaves just this call; outer calls carry on with their
      // remaining objects.
      ASSERT_NE(type, nullptr);
      // The defaults are taken from a newly made component instead of a table, so the test follows
      // a class whose defaults change.
      auto fresh = type->Create();
      if (c.contains("enabled") && c["enabled"] == true) found.push_back(here + " enabled");
      // The fields need a name of their own: items() only refers to the object, and a temporary
      // would be gone before the loop body ran.
      const Json fields = c.value("fields", Json::object());
      for (const auto& [name, value] : fields.items())
        if (type->FindField(name)->save(*fresh, ctx) == value) found.push_back(here + " " + type->name() + "." + name);
    }
    // Passing on the path built so far gives reports such as "/Level/Twin tag".
    FindDefaults(o.value("children", Json::array()), here, found);
  }
}

TEST_F(RoundTrip, ADumpHoldsNoDefaults) {
  // The returned roots are not needed, as the dump below takes the whole world.
  Load(kRichScene);
  Json dump = SceneFiles::DumpScene(world);
  std::vector<std::string> defaults;
  FindDefaults(dump["objects"], "", defaults);
  EXPECT_TRUE(defaults.empty()) << ::testing::PrintToString(defaults) << "\n" << dump.dump(2);

  // Set fields only, down to a bare object.
  World other;
  std::vector<GameObject*> roots;
  std::string error;
  // Only count differs from what a fresh object holds. The name, tag, layer, active flag,
  // transform, enabled flag, zero speed and null target all repeat defaults, written out so that
  // the dump has to drop them.
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "S.json", R"({"objects": [
      {"name": "GameObject", "tag": "Untagged", "layer": 0, "active": true,
       "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
       "components": [{"type": "Everything", "enabled": true, "fields": {"count": 3, "speed": 0, "target": null}}]}]})",
                                        roots, &error))
      << error;
  // One component with one field is left; the object does not even keep its name, and no empty
  // transform remains.
  EXPECT_EQ(SceneFiles::DumpScene(other),
            (Json{{"objects", Json::array({Json{{"components", Json::array({Json{{"type", "Everything"},
                                                                                 {"fields", {{"count", 3}}}}})}}})}}));
}

TEST_F(RoundTrip, NumbersAndRotationsAreWrittenAsPeopleWriteThem) {
  World other;
  std::vector<GameObject*> roots;
  std::string error;
  // Wall has decimals with no exact binary form, Tilted turns about two axes, and Odd gives its
  // rotation as four numbers instead of three angles.
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "S.json", R"({"objects": [
      {"name": "Wall", "transform": {"position": [0, 0.6, 7], "rotation": [0, -90, 0], "scale": [8.3, 1.2, 0.3]}},
      {"name": "Tilted", "transform": {"rotation": [12.5, 200, 0]}},
      {"name": "Odd", "transform": {"rotation": [0.1, 0.2, 0.3, 0.9]}}]})",
                                        roots, &error))
      << error;
  const Json dump = SceneFiles::DumpScene(other);
  const Json& wall = dump["objects"][0]["transform"];
  // The text is compared, since comparing values would not pin the spelling. A float 0.6 widened
  // to double would print as 0.6000000238418579, and that must not appear.
  EXPECT_EQ(wall["position"].dump(), "[0.0,0.6,7.0]");
  // The angle keeps its sign: 270 would be the same turn but not what was typed.
  EXPECT_EQ(wall["rotation"].dump(), "[0.0,-90.0,0.0]");
  EXPECT_EQ(wall["scale"].dump(), "[8.3,1.2,0.3]");
  // The length tells the two forms apart: three numbers are angles, four are a quaternion.
  EXPECT_EQ(dump["objects"][1]["transform"]["rotation"].size(), 3u) << dump.dump();
  // A rotation no short angles give back exactly stays a quaternion, so nothing is lost.
  EXPECT_EQ(dump["objects"][2]["transform"]["rotation"].size(), 4u) << dump.dump();

  World again;
  std::vector<GameObject*> reloaded;
  ASSERT_TRUE(SceneFiles::LoadSceneText(again, "D.json", dump.dump(), reloaded, &error)) << error;
  // Both worlds began empty, so index i is the same object in each and no offset for "Existing" is
  // needed.
  for (size_t i = 0; i < roots.size(); ++i) {
    // No tolerance is allowed here, unlike the angle check in the first test: short numbers are
    // acceptable only if they read back to equal values.
    EXPECT_EQ(reloaded[i]->transform()->localRotation(), roots[i]->transform()->localRotation()) << i;
    EXPECT_EQ(reloaded[i]->transform()->localPosition(), roots[i]->transform()->localPosition()) << i;
    EXPECT_EQ(reloaded[i]->transform()->localScale(), roots[i]->transform()->localScale()) << i;
  }
}

// The first guard is changed by the file, the second is left bare, and Watcher points into the
// first through an id followed by a path.
constexpr const char* kGuards = R"({"objects": [
  {"prefab": "Prefabs/Guard", "name": "G2", "id": "g2", "transform": {"position": [5, 0, 0]},
   "overrides": [{"path": "Body/Head", "component": "Probe", "fields": {"value": 99}}]},
  {"prefab": "Prefabs/Guard"},
  {"name": "Watcher", "components": [{"type": "Probe", "fields": {"other": "#g2/Body/Head"}}]}
]})";

TEST_F(RoundTrip, APrefabInstanceDumpsAsItsOverrides) {
  auto roots = Load(kGuards);
  ASSERT_EQ(roots.size(), 3u);
  GameObject* g2 = roots[0];
  // Each edit from here on should land in a different part of the dump: a switched-off child, a
  // renamed child, a changed field on the root, an added component and an added child.
  g2->transform()->Find("Gun")->gameObject()->SetActive(false);
  g2->transform()->Find("Body")->gameObject()->set_name("Torso");
  g2->GetComponent<Everything>()->speed = 4;
  g2->AddComponent<Probe>()->value = 3;
  // G2 stands at x = 5, yet Hat is expected to dump without a transform, so its local values must
  // stay at their defaults when it gets its parent.
  world.CreateGameObject("Hat")->transform()->SetParent(g2->transform(), false);

  Json dump = SceneFiles::DumpScene(world);
  // Overrides use the prefab's own names, so the head is still "Body/Head" and the root is the
  // empty path. References use the names of the scene as it is now, hence "G2/Torso/Head". The id
  // g2 disappears because a path reaches the object. The second guard shrinks to its prefab name,
  // as nothing about it differs.
  const Json expected = Json::parse(R"([
    {"prefab": "Prefabs/Guard", "name": "G2", "transform": {"position": [5, 0, 0]},
     "overrides": [{"path": "", "component": "Everything", "fields": {"speed": 4}},
                   {"path": "Body/Head", "component": "Probe", "fields": {"value": 99}},
                   {"path": "Gun", "active": false},
                   {"path": "Body", "name": "Torso"}],
     "components": [{"type": "Probe", "fields": {"value": 3}}],
     "children": [{"name": "Hat"}]},
    {"prefab": "Prefabs/Guard"},
    {"name": "Watcher", "components": [{"type": "Probe", "fields": {"other": "G2/Torso/Head"}}]}
  ])");
  ASSERT_EQ(dump["objects"].size(), 4u);  // "Existing" comes first
  // The first entry is cut off so that the rest lines up with the expected list.
  EXPECT_TRUE(SameJson(Json(std::vector<Json>(dump["objects"].begin() + 1, dump["objects"].end())), expected))
      << dump.dump(2);

  World other;
  std::vector<GameObject*> reloaded;
  std::string error;
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", dump.dump(), reloaded, &error)) << error;
  // The renamed path must work after loading, which shows that the override for "Body/Head" and
  // the rename of Body were both applied.
  GameObject* head = reloaded[1]->transform()->Find("Torso/Head")->gameObject();
  EXPECT_EQ(head->GetComponent<Probe>()->value, 99);
  EXPECT_EQ(reloaded[3]->GetComponent<Probe>()->other.get(), head);
  // GetComponent gives the first Probe, which is the prefab's. The added one comes later and has
  // no "other" in the dump.
  EXPECT_EQ(reloaded[1]->GetComponent<Probe>()->other.get(), head) << "the prefab's own wiring follows the rename";
  EXPECT_FALSE(reloaded[1]->transform()->Find("Gun")->gameObject()->activeSelf());
  EXPECT_TRUE(SameJson(dump, SceneFiles::DumpScene(other)));
}

TEST_F(RoundTrip, AnInstanceNoLongerShapedLikeItsPrefabIsWrittenInFull) {
  auto roots = Load(kGuards);
  // Overrides can change or add to a prefab's objects but have no way here to say that one is
  // gone. The child is destroyed at once, so the dump below already sees the tree without it.
  world.DestroyImmediate(roots[0]->transform()->Find("Gun")->gameObject());
  Json dump = SceneFiles::DumpScene(world);
  const Json& g2 = dump["objects"][1];
  EXPECT_FALSE(g2.contains("prefab")) << g2.dump(2);
  // The scene text never mentions this tag. It comes from the prefab, so the full form must also
  // carry inherited values.
  EXPECT_EQ(g2["tag"], "Police");
  // Writing one instance in full leaves its untouched neighbour in the short form.
  EXPECT_EQ(dump["objects"][2], (Json{{"prefab", "Prefabs/Guard"}}));

  World other;
  std::vector<GameObject*> reloaded;
  std::string error;
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", dump.dump(), reloaded, &error)) << error;
  EXPECT_EQ(reloaded[1]->transform()->Find("Body/Head")->gameObject()->GetComponent<Probe>()->value, 99);
  // Had the dump still named the prefab, loading it would have brought the gun back.
  EXPECT_EQ(reloaded[1]->transform()->Find("Gun"), nullptr);
  EXPECT_TRUE(SameJson(dump, SceneFiles::DumpScene(other)));
}

TEST_F(RoundTrip, WhatAFileCannotSayIsWrittenAsNullWithAnErrorLine) {
  GameObject* root =
      LoadOne(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields": {"target": "Outside"}}]},
                                      {"name": "Outside"})"));
  // Outside is a second root, so the target loads without trouble; it becomes unwritable only
  // because DumpObject covers R and what lies below it.
  auto* e = root->GetComponent<Everything>();
  e->asset = std::make_shared<TestAsset>();  // made in code, no path
  Log::StartCapture();
  Json dump = SceneFiles::DumpObject(*root);
  auto lines = Log::StopCapture();
  EXPECT_TRUE(dump["components"][0]["fields"]["target"].is_null());
  EXPECT_TRUE(dump["components"][0]["fields"]["asset"].is_null());
  // One line is logged for each field that could not be written, the target before the asset, and
  // the dump itself still completes.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(
      lines[0].text,
      HasSubstr("R: Everything.target: a reference to Outside, which is outside the written objects; written as null"));
  EXPECT_THAT(lines[1].text,
              HasSubstr("R: Everything.asset: an asset that was not loaded from a file; written as null"));

  // A class the registry does not know would make the dump unreadable; the dump says so.
  struct Unlisted : Component {};
  // Unlisted is known to C++ alone, and the message names Component because that is the type it
  // inherits and reports.
  root->AddComponent<Unlisted>();
  Log::StartCapture();
  SceneFiles::DumpObject(*root);
  lines = Log::StopCapture();
  // The target and the asset still cannot be written, so their lines come again; the new component
  // was added last, and its line is therefore looked for at the end.
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back().text, HasSubstr("R: Component: the class Component is not registered for scene files"));
}

}  // namespace
}  // namespace tiptoe::testing
