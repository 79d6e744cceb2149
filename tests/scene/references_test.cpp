/*
 * These tests write small scenes as JSON text, load them through the fixture, and compare the
 * loaded reference fields by pointer with objects reached from the returned roots. Roots come back
 * in the order of the text, so an index into them stands for a place in the JSON. The earlier
 * tests cover paths, ids, component references and prefab templates; the last two load text that
 * must be refused, checking the error message and then that the same world can still load a good
 * file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::HasSubstr;

class References : public SceneFileTest {
 protected:
  // Children keep the order in which the scene text lists them, so i counts entries of "children"
  // from zero.
  GameObject* Child(GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); }
};

TEST_F(References, PointForwardsBackwardsAndIntoChildren) {
  // A names objects that come after it and B names one before it, so a reference can be settled
  // only once every object of the file exists. "#deep/Deeper" starts at the object with id deep
  // and walks down from there.
  auto roots = Load(Scene(R"(
    {"name": "A", "components": [{"type": "Everything", "fields": {
        "target": "C/Deep/Deeper", "anchor": "#b", "probe": "C", "targets": ["A", "#deep/Deeper", "#deep"]}}]},
    {"name": "B", "id": "b", "components": [{"type": "Probe", "fields": {"other": "A"}}]},
    {"name": "C", "components": [{"type": "Probe"}],
     "children": [{"name": "Deep", "id": "deep", "children": [{"name": "Deeper"}]}]})"));
  ASSERT_EQ(roots.size(), 3u);
  auto* e = roots[0]->GetComponent<Everything>();
  GameObject* deep = Child(roots[2], 0);
  GameObject* deeper = Child(deep, 0);
  EXPECT_EQ(e->target.get(), deeper);
  // The text names a game object by id, yet the field receives that object's transform.
  EXPECT_EQ(e->anchor.get(), roots[1]->transform());
  EXPECT_EQ(e->probe.get(), roots[2]->GetComponent<Probe>()) << "a component field takes that type's component";
  ASSERT_EQ(e->targets.size(), 3u);
  EXPECT_EQ(e->targets[0].get(), roots[0]);
  EXPECT_EQ(e->targets[1].get(), deeper);
  EXPECT_EQ(e->targets[2].get(), deep);
  EXPECT_EQ(roots[1]->GetComponent<Probe>()->other.get(), roots[0]);
}

TEST_F(References, AComponentReferenceCanNameTheGameObjectOfTheComponent) {
  auto roots = Load(Scene(R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Everything", "fields": {
      "target": {"ref": "A", "component": "Probe"}, "anything": {"ref": "A", "component": "Everything"},
      "onFire": [{"target": {"ref": "A", "component": "Probe"}, "operation": "Ping"},
                 {"target": "A", "operation": "SetActive", "arg": false}]}}]})"));
  // at() throws when the load gave no roots, so the test fails here instead of reading past the
  // end.
  auto* e = roots.at(0)->GetComponent<Everything>();
  EXPECT_EQ(e->target.get(), roots[0]) << "a game object field holds the component's object";
  EXPECT_EQ(e->anything.get(), e);
  ASSERT_EQ(e->onFire.calls().size(), 2u);
  // A call target keeps the component it names, unlike the game object field above; a plain "A"
  // stays the object.
  EXPECT_EQ(e->onFire.calls()[0].target.get(), roots[0]->GetComponent<Probe>());
  EXPECT_EQ(e->onFire.calls()[1].target.get(), roots[0]);
}

TEST_F(References, PathsFollowTheFirstObjectOfEachName) {
  auto roots = Load(Scene(R"(
    {"name": "Twin", "children": [{"name": "X", "id": "x1"}, {"name": "X", "id": "x2"}]},
    {"name": "Twin"},
    {"name": "R", "components": [{"type": "Everything", "fields": {"targets": ["Twin/X", "#x2", "Twin"]}}]})"));
  auto* e = roots.at(2)->GetComponent<Everything>();
  // "Twin/X" could mean either X; the walk takes the first Twin and then its first X. The second X
  // is reachable through its id alone.
  EXPECT_EQ(e->targets[0].get(), Child(roots[0], 0));
  EXPECT_EQ(e->targets[1].get(), Child(roots[0], 1));
  EXPECT_EQ(e->targets[2].get(), roots[0]);
}

TEST_F(References, PrefabTemplatesAreLoadedOncePerWorldAndNeverFound) {
  auto roots = Load(Scene(R"(
    {"name": "Gun1", "components": [{"type": "Everything", "fields": {"spawn": {"prefab": "Prefabs/Bullet"},
        "probe": {"prefab": "Prefabs/Bullet"}}}]},
    {"name": "Gun2", "components": [{"type": "Everything", "fields": {"spawn": {"prefab": "Prefabs/Bullet"}}}]})"));
  auto* gun1 = roots.at(0)->GetComponent<Everything>();
  auto* gun2 = roots.at(1)->GetComponent<Everything>();
  GameObject* bullet = gun1->spawn.get();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(gun2->spawn.get(), bullet);
  EXPECT_EQ(gun1->probe.get(), bullet->GetComponent<Probe>());
  EXPECT_TRUE(bullet->isTemplate());
  // The bullet's own reference to its prefab is the template itself.
  EXPECT_EQ(bullet->GetComponent<Everything>()->spawn.get(), bullet);
  // A later file and the API share the same template.
  std::string error;
  // Sharing is per world: this returns the same pointer only because it is given the world the
  // scenes above were loaded into.
  EXPECT_EQ(SceneFiles::LoadPrefab(world, "Prefabs/Bullet", &error), bullet) << error;
  EXPECT_EQ(LoadOne(Scene(R"({"name": "Gun3", "components": [{"type": "Everything", "fields":
      {"spawn": {"prefab": "Prefabs/Bullet"}}}]})"))
                ->GetComponent<Everything>()
                ->spawn.get(),
            bullet);

  // Waking the roots and stepping gives hooks the chance to run and write to the journal; without
  // it the check for missing Bullet entries would prove nothing.
  world.AwakeLoaded(roots);
  Step(2);
  EXPECT_EQ(world.Find("Bullet"), nullptr);
  EXPECT_TRUE(std::none_of(Probe::Journal().begin(), Probe::Journal().end(), [](const std::string& s) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the object's name and the dot after it.
    return s.rfind("Bullet.", 0) == 0;
  })) << "templates get no hooks";
  GameObject* shot = world.Instantiate(*bullet);
  EXPECT_FALSE(shot->isTemplate());
  EXPECT_EQ(shot->GetComponent<Probe>()->value, 3);
  // As with any reference inside the copied tree, the copy's reference to its own prefab is to itself.
  EXPECT_EQ(shot->GetComponent<Everything>()->spawn.get(), shot);
}

TEST_F(References, UnresolvableReferencesNameTheField) {
  // fields is a piece of JSON spliced into the component's field object; error is the beginning of
  // the message it must cause.
  struct Case {
    const char* fields;
    const char* error;
  };
  // Each message gives the file, the path of the object, the component with its field, then the
  // reason. The wording follows the form of the reference: an id alone, a path, or a path starting
  // at an id. The index counts from zero, so 1 asks for a second Probe where S has one.
  const Case cases[] = {
      {R"("target": "#nobody")", "T.json: R/S: Everything.target: no object with id \"nobody\""},
      {R"("target": "R/Nope")", "T.json: R/S: Everything.target: no object at \"R/Nope\""},
      {R"("target": "#s/Nope")", "T.json: R/S: Everything.target: no object \"#s/Nope\""},
      {R"("probe": "R")", "T.json: R/S: Everything.probe: \"R\" has no Probe"},
      {R"("probe": {"ref": "#s", "component": "Everything"})",
       "T.json: R/S: Everything.probe: Everything is not a Probe"},
      {R"("anything": {"ref": "#s", "component": "Probe", "index": 1})",
       "T.json: R/S: Everything.anything: #s has no Probe number 1"},
      {R"("targets": ["R", "Missing"])", "T.json: R/S: Everything.targets: no object at \"Missing\""},
      {R"("onFire": [{"target": "#gone", "operation": "Ping"}])",
       "T.json: R/S: Everything.onFire: no object with id \"gone\""},
      {R"("spawn": {"prefab": "Prefabs/Nothing"})",
       "T.json: R/S: Everything.spawn: prefab \"Prefabs/Nothing\": no resource"},
  };
  for (const Case& c : cases) {
    std::string error = Refused(Scene(std::string(R"({"name": "R", "children": [{"name": "S", "id": "s", "components": [
        {"type": "Probe"}, {"type": "Everything", "fields": {)") +
                                      c.fields + "}}]}]}"));
    // The prefix is compared, so a message may go on after the reason; the fields text tells which
    // case failed.
    EXPECT_THAT(error, ::testing::StartsWith(c.error)) << c.fields;
  }
}

TEST_F(References, ATemplateThatFailsIsNotKept) {
  // The prefab reference is good and only the target is missing, so the refusal comes from a field
  // that has nothing to do with the template.
  std::string error = Refused(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields":
      {"spawn": {"prefab": "Prefabs/Bullet"}, "target": "#missing"}}]})"));
  EXPECT_THAT(error, HasSubstr("no object with id \"missing\""));
  // The template made for the refused file went with it; a good file makes it afresh.
  auto* e = LoadOne(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields":
      {"spawn": {"prefab": "Prefabs/Bullet"}}}]})"))
                ->GetComponent<Everything>();
  // A stale entry left by the refused load would show here as a null or as an object that is no
  // template.
  ASSERT_NE(e->spawn.get(), nullptr);
  EXPECT_TRUE(e->spawn->isTemplate());
}

}  // namespace
}  // namespace tiptoe::testing
