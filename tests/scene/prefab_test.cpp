/*
 * Builds scenes from the prefab files of the test resources and checks what an instance takes from
 * its prefab, what its overrides change and where its references lead. The same prefabs are then
 * used at run time: LoadPrefab keeps a template in the World, and InstantiatePrefab makes live
 * copies. Group prefabs, which place several roots at once, and refusals come last. Expected
 * values that do not appear in a test's own text, such as the tag "Police", come from the prefab
 * files, so a change there shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds a lookup by path to the scene fixture, as the tests mostly look at objects deep inside an
// instance.
class Prefabs : public SceneFileTest {
 protected:
  // The path starts below root and does not name it. A path that leads nowhere gives nullptr,
  // where a call on the missing Transform would crash.
  static GameObject* At(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

// The instance's own keys replace those of the prefab's root, "overrides" change parts found by
// path, with "" for the root itself, and "components" and "children" are added behind what the
// prefab brings.
TEST_F(Prefabs, AnInstanceTakesThePrefabAndItsOverrides) {
  // The references here cross the instance in both directions. The override points at Marker,
  // which is listed later, and Marker uses "#g2/Pistol", an id followed by a path, with the name
  // the override has just given to Gun. They can therefore be resolved only after the overrides
  // are applied.
  auto roots = Load(Scene(R"(
    {"prefab": "Prefabs/Guard", "name": "G2", "id": "g2", "layer": 3, "transform": {"position": [5, 0, 0]},
     "overrides": [
       {"path": "Body/Head", "component": "Probe", "fields": {"value": 99}},
       {"path": "Gun", "active": false, "name": "Pistol"},
       {"path": "", "component": "Everything", "enabled": false, "fields": {"label": "boss", "target": "Marker"}}],
     "components": [{"type": "Probe", "fields": {"value": 5}}],
     "children": [{"name": "Hat", "components": [{"type": "Probe", "fields": {"other": "#g2"}}]}]},
    {"prefab": "Prefabs/Guard"},
    {"name": "Marker", "components": [{"type": "Everything", "fields": {
        "target": "G2/Body/Head", "probe": {"ref": "#g2/Pistol", "component": "Probe"}}}]})"));
  ASSERT_EQ(roots.size(), 3u);
  GameObject* g2 = roots[0];
  GameObject* plain = roots[1];
  GameObject* marker = roots[2];

  EXPECT_EQ(g2->name(), "G2");
  EXPECT_EQ(g2->tag(), "Police");
  EXPECT_EQ(g2->layer(), 3);
  EXPECT_EQ(g2->transform()->localPosition(), (Vector3{5, 0, 0}));
  EXPECT_EQ(g2->transform()->localScale(), (Vector3{2, 2, 2})) << "keys the instance does not give stay";
  GameObject* head = At(g2, "Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->GetComponent<Probe>()->value, 99);
  // The override found this object as "Gun"; from then on it is reached by its new name.
  GameObject* pistol = At(g2, "Pistol");
  ASSERT_NE(pistol, nullptr);
  EXPECT_FALSE(pistol->activeSelf());
  auto* e = g2->GetComponent<Everything>();
  EXPECT_FALSE(e->enabled());
  EXPECT_EQ(e->label, "boss");
  // The override lists label and target but not speed, so the prefab's value stays.
  EXPECT_FLOAT_EQ(e->speed, 1.5f);
  EXPECT_EQ(e->target.get(), marker) << "override values refer within the scene";
  EXPECT_EQ(e->anchor.get(), head->transform()) << "prefab references point into their own instance";
  EXPECT_EQ(e->asset->text, "red");
  // Components keep their order: the prefab's Probe with 7 comes first, the one the instance adds
  // with 5 second.
  auto probes = g2->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->value, 7);
  EXPECT_EQ(probes[0]->other.get(), head);
  EXPECT_EQ(probes[1]->value, 5);
  ASSERT_EQ(g2->transform()->childCount(), 3);
  // The added child comes after the prefab's own Body and Gun, so Hat has index 2.
  GameObject* hat = g2->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(hat->name(), "Hat");
  // "#g2" is the id the scene gave to the instance, so an added child can refer back to the object
  // it was added to.
  EXPECT_EQ(hat->GetComponent<Probe>()->other.get(), g2);

  // The second instance is untouched by the first one's overrides and refers to itself.
  EXPECT_EQ(plain->name(), "Guard");
  EXPECT_EQ(plain->layer(), 9);
  EXPECT_EQ(At(plain, "Body/Head")->GetComponent<Probe>()->value, 1);
  EXPECT_TRUE(At(plain, "Gun")->activeSelf());
  // The prefab's target is its own root. Here it is this instance, while in G2 the override has
  // led it to Marker.
  EXPECT_EQ(plain->GetComponent<Everything>()->target.get(), plain);
  EXPECT_EQ(plain->GetComponent<Everything>()->anchor.get(), At(plain, "Body/Head")->transform());
  // Objects are made anew for each instance, but the asset is one and the same.
  EXPECT_EQ(plain->GetComponent<Everything>()->asset, e->asset);

  auto* m = marker->GetComponent<Everything>();
  EXPECT_EQ(m->target.get(), head);
  EXPECT_EQ(m->probe.get(), pistol->GetComponent<Probe>());
}

// A Guard's head has the value 1, Squad makes its Leader's 50, and the scene has the last word.
// The first Squad overrides just the Follower's head, to 60, so the Leader keeps 50; Squad2
// overrides the Leader's and gets 70.
TEST_F(Prefabs, NestedPrefabsApplyOverridesOutsideIn) {
  auto roots = Load(Scene(R"({"prefab": "Prefabs/Squad", "overrides": [
      {"path": "Follower/Body/Head", "component": "Probe", "fields": {"value": 60}},
      {"path": "Leader", "tag": "Boss"}]},
    {"prefab": "Prefabs/Squad", "name": "Squad2", "overrides": [
      {"path": "Leader/Body/Head", "component": "Probe", "fields": {"value": 70}}]})"));
  ASSERT_EQ(roots.size(), 2u);
  GameObject* squad = roots[0];
  EXPECT_EQ(At(squad, "Leader/Body/Head")->GetComponent<Probe>()->value, 50);
  EXPECT_EQ(At(squad, "Follower/Body/Head")->GetComponent<Probe>()->value, 60);
  // Squad's own placing of the Follower outlives an override that touches only its head.
  EXPECT_EQ(At(squad, "Follower")->transform()->localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(At(squad, "Leader")->tag(), "Boss");
  auto* e = squad->GetComponent<Everything>();
  EXPECT_EQ(e->target.get(), At(squad, "Leader/Body/Head"));
  EXPECT_EQ(e->probe.get(), At(squad, "Leader")->GetComponent<Probe>());
  EXPECT_EQ(At(roots[1], "Leader/Body/Head")->GetComponent<Probe>()->value, 70);
  // The two Squads come from one file, but each one's reference leads to its own Leader.
  EXPECT_EQ(roots[1]->GetComponent<Everything>()->target.get(), At(roots[1], "Leader/Body/Head"));
}

// CapGuard is a Guard whose root is an instance of Guard: it lists only a changed field and a cap
// added to the head.
TEST_F(Prefabs, AVariantIsItsBasePrefabWithOnlyItsDifferences) {
  // The scene's override and Marker's reference both reach into Cap, which the base Guard does not
  // have, so the variant's additions must be in place before either is looked up.
  auto roots = Load(Scene(R"({"prefab": "Prefabs/CapGuard", "name": "Boss", "transform": {"position": [3, 0, 0]},
      "overrides": [{"path": "Body/Head/Cap", "component": "Probe", "fields": {"value": 8}}]},
    {"prefab": "Prefabs/Guard"},
    {"name": "Marker", "components": [{"type": "Probe", "fields": {"other": "Boss/Body/Head/Cap/Peak"}}]})"));
  ASSERT_EQ(roots.size(), 3u);
  GameObject* boss = roots[0];
  EXPECT_EQ(boss->name(), "Boss");
  EXPECT_EQ(boss->tag(), "Police") << "what the variant does not change comes from the base";
  EXPECT_EQ(boss->transform()->localPosition(), (Vector3{3, 0, 0}));
  EXPECT_EQ(boss->transform()->localScale(), (Vector3{2, 2, 2}));
  GameObject* head = At(boss, "Body/Head");
  GameObject* cap = At(boss, "Body/Head/Cap");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(cap, nullptr);
  // 42 is the variant's change: the base has 1, and the scene's override goes to the cap and not
  // to the head.
  EXPECT_EQ(head->GetComponent<Probe>()->value, 42);
  // The base's head has no children, so the one found here is the variant's Cap.
  ASSERT_EQ(head->transform()->childCount(), 1);
  EXPECT_EQ(cap->transform()->parent(), head->transform());
  EXPECT_EQ(cap->GetComponent<Probe>()->value, 8) << "the scene's override wins over the variant's";
  EXPECT_EQ(cap->GetComponent<Probe>()->other.get(), head) << "the variant's paths start at its root";
  EXPECT_FALSE(At(boss, "Body/Head/Cap/Peak")->activeSelf()) << "later overrides reach added children";
  auto* e = boss->GetComponent<Everything>();
  EXPECT_EQ(e->target.get(), cap) << "the variant's ids are its own";
  EXPECT_EQ(e->anchor.get(), head->transform()) << "the base's references point into the same instance";
  EXPECT_EQ(roots[2]->GetComponent<Probe>()->other.get(), At(boss, "Body/Head/Cap/Peak"));

  GameObject* plain = roots[1];
  EXPECT_EQ(At(plain, "Body/Head")->GetComponent<Probe>()->value, 1);
  EXPECT_EQ(At(plain, "Body/Head")->transform()->childCount(), 0) << "the base is untouched by its variant";

  std::string error;
  // A copy made at run time knows nothing of the scene's overrides: it keeps the prefab's name and
  // the cap's value is 3, not 8. Without a parent it becomes a root.
  GameObject* copy = SceneFiles::InstantiatePrefab(world, "Prefabs/CapGuard", nullptr, &error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(copy->name(), "CapGuard");
  ASSERT_NE(At(copy, "Body/Head/Cap"), nullptr);
  EXPECT_EQ(At(copy, "Body/Head/Cap")->GetComponent<Probe>()->value, 3);
  EXPECT_EQ(copy->GetComponent<Everything>()->target.get(), At(copy, "Body/Head/Cap"));
}

// A template is a hidden original that gets no hooks and is not found by name; a copy is an
// ordinary object that wakes at once, under the parent it was given.
TEST_F(Prefabs, LoadPrefabKeepsOneTemplateAndInstantiatePrefabMakesLiveCopies) {
  std::string error;
  GameObject* tpl = SceneFiles::LoadPrefab(world, "Prefabs/Guard", &error);
  ASSERT_NE(tpl, nullptr) << error;
  EXPECT_TRUE(tpl->isTemplate());
  // Compares pointers: a second request for the same path hands out the template that is already
  // there.
  EXPECT_EQ(SceneFiles::LoadPrefab(world, "Prefabs/Guard", &error), tpl);
  EXPECT_TRUE(Probe::Journal().empty()) << "templates get no hooks";

  GameObject* holder = world.CreateGameObject("Holder");
  // Clears the journal so that the list checked below holds the copy's hooks and nothing earlier.
  Probe::Journal().clear();
  GameObject* copy = SceneFiles::InstantiatePrefab(world, "Prefabs/Guard", holder->transform(), &error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  // The reference leads to the copy's own head and not to the template's.
  EXPECT_EQ(copy->GetComponent<Probe>()->other.get(), At(copy, "Body/Head"));
  // Waking goes depth first, parents before children, and an object's OnEnable follows its Awake
  // before the next object's turn. Body leaves no line in the journal.
  EXPECT_THAT(Probe::Journal(),
              ElementsAre("Guard.Awake", "Guard.OnEnable", "Head.Awake", "Head.OnEnable", "Gun.Awake", "Gun.OnEnable"));
  // The template is also named "Guard" and was made earlier, but Find passes over it.
  EXPECT_EQ(world.Find("Guard"), copy);

  EXPECT_EQ(SceneFiles::LoadPrefab(world, "Prefabs/Nope", &error), nullptr);
  EXPECT_THAT(error, StartsWith("Prefabs/Nope.json: prefab \"Prefabs/Nope\": no resource"));
  // Text that is not valid JSON gives nullptr and the parser's message with line and column, here
  // compared in full.
  EXPECT_EQ(SceneFiles::InstantiatePrefab(world, "Prefabs/Broken", nullptr, &error), nullptr);
  EXPECT_EQ(error,
            "Prefabs/Broken.json: line 3, column 42: syntax error while parsing object - unexpected string "
            "literal; expected '}'");
}

// Placing a prefab builds the instance only: a template of every placed prefab doubled a level's
// objects and its load. A dump, which compares instances with their prefabs, makes the templates.
TEST_F(Prefabs, PlacingAPrefabMakesNoTemplateUntilADumpAsksForOne) {
  auto roots = Load(Scene(R"({"prefab": "Prefabs/Guard", "name": "G2"}, {"prefab": "Prefabs/Guard"})"));
  ASSERT_EQ(roots.size(), 2u);
  // Counts the live templates. A destroyed object can still be in the World's list, so it is left
  // out by its flag.
  auto templates = [&] {
    size_t n = 0;
    for (const auto& go : world.objects()) n += go->isTemplate() && !go->destroyed();
    return n;
  };
  EXPECT_EQ(templates(), 0u);

  const Json dump = SceneFiles::DumpScene(world);
  // The fixture's world holds one object before the scene's.
  EXPECT_EQ(dump["objects"][1], (Json{{"prefab", "Prefabs/Guard"}, {"name", "G2"}})) << dump.dump(2);
  // An instance equal to its prefab is dumped as the prefab's path alone; a name is written just
  // for the first, where it differs from "Guard".
  EXPECT_EQ(dump["objects"][2], (Json{{"prefab", "Prefabs/Guard"}})) << dump.dump(2);
  EXPECT_EQ(templates(), 4u) << "the Guard and its Body, Head and Gun, once";
  std::string error;
  // The template made for the dump is handed out here, so the count stays at 4; a second set would
  // make it 8.
  GameObject* tpl = SceneFiles::LoadPrefab(world, "Prefabs/Guard", &error);
  ASSERT_NE(tpl, nullptr) << error;
  EXPECT_EQ(templates(), 4u) << "the dump's template is the World's";
}

// The World must not hand out a kept template that the game has destroyed; the next request builds
// a new one.
TEST_F(Prefabs, ATemplateDestroyedByTheGameIsMadeAgain) {
  std::string error;
  GameObject* tpl = SceneFiles::LoadPrefab(world, "Prefabs/Bullet", &error);
  ASSERT_NE(tpl, nullptr) << error;
  world.DestroyImmediate(tpl);
  Step();
  GameObject* again = SceneFiles::LoadPrefab(world, "Prefabs/Bullet", &error);
  // The new template is not compared with tpl: the old object may be freed by now, and a new one
  // can take the same address.
  ASSERT_NE(again, nullptr) << error;
  EXPECT_TRUE(again->isTemplate());
  // Bullet's spawn names Bullet itself. The template then points at itself, instead of loading the
  // same prefab over and over.
  EXPECT_EQ(again->GetComponent<Everything>()->spawn.get(), again);
}

// A group prefab ({"objects": [...]}) is a piece of scene: a level's shared shell placed by one
// entry. Its objects become roots of the scene where the entry stands, in order; its paths are
// the scene's paths, and groups may hold groups.
TEST_F(Prefabs, AGroupPlacesItsObjectsAsRootsOfTheScene) {
  // Shell stands between Floor and Door and is replaced there by its three objects, which makes 1
  // + 3 + 1 = 5 roots. Door's path starts at "Watchman" with no "Shell/" before it, as the group
  // leaves no object of its own.
  auto roots = Load(Scene(R"(
    {"name": "Floor"},
    {"prefab": "Prefabs/Shell"},
    {"name": "Door", "components": [{"type": "Probe", "fields": {"other": "Watchman/Body/Head"}}]})"));
  std::vector<std::string> names;
  for (GameObject* root : roots) names.push_back(root->name());
  EXPECT_THAT(names, ElementsAre("Floor", "Manager", "Watchman", "Canvas", "Door"));
  // The names are compared first, so that a wrong count shows which roots came out; then the test
  // stops before indexing them.
  ASSERT_EQ(roots.size(), 5u);
  for (GameObject* root : roots) EXPECT_EQ(root->parentObject(), nullptr) << root->name();
  auto* manager = roots[1]->GetComponent<Everything>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->label, "shell");
  EXPECT_EQ(manager->target.get(), At(roots[3], "Screens")) << "a group's path runs through a nested group's root";
  EXPECT_EQ(roots[4]->GetComponent<Probe>()->other.get(), At(roots[2], "Body/Head"))
      << "the scene reaches into the group's objects by path";
  EXPECT_EQ(At(roots[3], "Screens")->GetComponent<Probe>()->value, 3);
}

// A group has no single root, so it cannot be a child, take a name or serve as a template to
// spawn.
TEST_F(Prefabs, AGroupIsPlacedOnlyAmongTheObjectsOfASceneOrGroup) {
  struct Case {
    const char* object;
    const char* starts;
  };
  // The message begins with the file that holds the mistake, and "(from T.json: GroupBadRef)" adds
  // where the scene placed it. Elsewhere is looked for within the group, although the group is
  // placed in a scene.
  const Case cases[] = {
      {R"({"name": "Holder", "children": [{"prefab": "Prefabs/Shell"}]})",
       "T.json: Holder/Shell: prefab \"Prefabs/Shell\" is a group of objects: it is placed only"},
      {R"({"prefab": "Prefabs/Shell", "name": "Renamed"})",
       "T.json: Renamed: unknown key \"name\" in the placing of a group prefab"},
      {R"({"prefab": "Prefabs/GroupLoop"})",
       "Prefabs/GroupLoop.json: GroupLoop: prefab \"Prefabs/GroupLoop\" contains itself"},
      {R"({"prefab": "Prefabs/GroupBad"})", "Prefabs/GroupBad.json: unknown key \"name\" (a group prefab has only"},
      {R"({"prefab": "Prefabs/GroupBadRef"})",
       "Prefabs/GroupBadRef.json: Part: Probe.other: no object at \"Elsewhere\" (from T.json: GroupBadRef)"},
      {R"({"name": "Spawner", "components": [{"type": "Everything", "fields": {"spawn": {"prefab": "Prefabs/Shell"}}}]})",
       "T.json: Spawner: Everything.spawn: prefab \"Prefabs/Shell\" is a group of objects"},
  };
  // Just the beginning is compared, since several of these messages go on after the part given
  // here.
  for (const Case& c : cases) EXPECT_THAT(Refused(Scene(c.object)), StartsWith(c.starts)) << c.object;
  std::string error;
  EXPECT_EQ(SceneFiles::LoadPrefab(world, "Prefabs/Shell", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("is a group of objects")) << "a group is no template to copy at run time";
}

// The messages have to lead to the right file: a mistake in a prefab is reported under the
// prefab's name with the place that used it added, a mistake in an override under the scene's.
TEST_F(Prefabs, BadInstancesAndBadPrefabsAreRefusedWithTheirPlace) {
  // contains is for a part further on in the message; an empty one matches whatever the message
  // says.
  struct Case {
    const char* object;
    const char* starts;
    const char* contains;
  };
  // An instance without a name is called by the last part of its prefab path, such as Missing, and
  // one whose path is no string by its index, [0]. In the loop, LoopA places LoopB, which places
  // LoopA again, so the error stands in LoopB.json and lists the chain. Misspelt keys such as
  // "overides" are refused rather than skipped. "#head" in an override is looked up among the
  // scene's ids, as override values refer within the scene. A child added by an override is
  // reported by its full path, G/Body/Head/Hat.
  const Case cases[] = {
      {R"({"prefab": "Prefabs/Missing"})", "T.json: Missing: prefab \"Prefabs/Missing\": no resource", ""},
      {R"({"prefab": 5})", "T.json: [0]: \"prefab\" must be the resource path", ""},
      {R"({"prefab": "../Prefabs/Guard"})", "T.json: Guard: prefab \"../Prefabs/Guard\"", "leaves the resource folder"},
      {R"({"prefab": "Prefabs/LoopA"})", "Prefabs/LoopB.json: B/LoopA: prefab \"Prefabs/LoopA\" contains itself",
       "(Prefabs/LoopA -> Prefabs/LoopB -> Prefabs/LoopA) (from Prefabs/LoopA.json: A/LoopB)"},
      {R"({"prefab": "Prefabs/Broken", "name": "B1"})",
       "Prefabs/Broken.json: line 3, column 42: ", "(from T.json: B1)"},
      {R"({"prefab": "Prefabs/BadField", "name": "Inst"})",
       "Prefabs/BadField.json: BadField/Part: Probe.value: expected an integer (from T.json: Inst)", ""},
      {R"({"prefab": "Prefabs/BadRef", "name": "R"})",
       "Prefabs/BadRef.json: BadRef/Part: Probe.other: no object with id \"missing\" (from T.json: R)", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overides": []})",
       "T.json: G: unknown key \"overides\" in a prefab instance", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body/Nose", "active": false}]})",
       "T.json: G: override: no object \"Body/Nose\" in the instance", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Gun", "component": "Everything", "fields": {}}]})",
       "T.json: G/Gun: override: the object has no Everything", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Gun", "fields": {"value": 1}}]})",
       "T.json: G/Gun: an override with \"fields\", \"enabled\" or \"index\" needs a \"component\"", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body/Head", "component": "Probe", "fields": {"valeu": 1}}]})",
       "T.json: G/Body/Head: Probe.valeu: unknown field", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body/Head", "component": "Probe", "fields": {"value": "x"}}]})",
       "T.json: G/Body/Head: Probe.value: expected an integer", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "", "transform": {"scale": [1]}}]})",
       "T.json: G: Transform.scale: expected [x, y, z]", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "", "component": "Everything", "fields": {"target": "#head"}}]})",
       "T.json: G: Everything.target: no object with id \"head\"", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body", "children": {"name": "Hat"}}]})",
       "T.json: G/Body: \"children\" must be a list", ""},
      {R"({"prefab": "Prefabs/Guard", "name": "G", "overrides": [{"path": "Body/Head", "children": [
          {"name": "Hat", "components": [{"type": "Probe", "fields": {"value": "x"}}]}]}]})",
       "T.json: G/Body/Head/Hat: Probe.value: expected an integer", ""},
  };
  for (const Case& c : cases) {
    std::string error = Refused(Scene(c.object));
    EXPECT_THAT(error, StartsWith(c.starts)) << c.object;
    EXPECT_THAT(error, HasSubstr(c.contains)) << c.object;
  }
}

}  // namespace
}  // namespace tiptoe::testing
