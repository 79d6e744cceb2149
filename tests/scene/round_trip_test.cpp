#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/json_difference.h"
#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::HasSubstr;

::testing::AssertionResult SameJson(const Json& a, const Json& b) {
  std::string difference = JsonDifference(a, b);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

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
  holder->transform()->GetChild(0)->gameObject()->set_name("Twin");  // ambiguous now
  holder->transform()->GetChild(1)->gameObject()->set_name("Twin");

  Log::StartCapture();
  Json first = SceneFiles::DumpScene(world);
  EXPECT_TRUE(Log::StopCapture().empty()) << "everything of this scene can be written";

  World other;
  std::vector<GameObject*> reloaded;
  std::string error;
  ASSERT_TRUE(SceneFiles::LoadSceneText(other, "Dump.json", first.dump(2), reloaded, &error)) << error << "\n"
                                                                                              << first.dump(2);
  Json second = SceneFiles::DumpScene(other);
  EXPECT_TRUE(SameJson(first, second)) << first.dump(2) << "\n----\n" << second.dump(2);

  // And the reloaded objects are wired as the originals were.
  ASSERT_EQ(reloaded.size(), 5u);  // "Existing" came along
  GameObject* wiring = reloaded[3];
  auto* e = wiring->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  GameObject* level = reloaded[1];
  GameObject* newHolder = reloaded[4];
  EXPECT_EQ(e->target.get(), level->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(e->anchor.get(), newHolder->transform()->GetChild(0));
  EXPECT_EQ(e->probe.get(), wiring->GetComponents<Probe>()[1]);
  EXPECT_EQ(e->targets[1].get(), newHolder->transform()->GetChild(1)->gameObject());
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
  EXPECT_LT(Quaternion::Angle(level->transform()->localRotation(), Quaternion::Euler(10, 20, 30)), 1e-3f);
}

TEST_F(RoundTrip, AnObjectDumpIsAPrefabFile) {
  GameObject* guard = LoadOne(Scene(R"({"prefab": "Prefabs/Squad", "name": "Crew"})"));
  ASSERT_NE(guard, nullptr);
  Json first = SceneFiles::DumpObject(*guard);
  EXPECT_EQ(first["components"][0]["fields"]["target"], "Leader/Body/Head") << "paths start below the root";
  EXPECT_EQ(first["children"][0]["components"][1]["fields"]["target"], "Leader");
  GameObject* leader = guard->transform()->Find("Leader")->gameObject();
  EXPECT_EQ(SceneFiles::DumpObject(*leader)["components"][1]["fields"]["target"], "") << "the root itself";

  ScratchResources scratch;
  scratch.Write("Prefabs/Crew", first.dump());
  scratch.Write("Materials/Red", R"({"text": "red"})");
  ResourcesAt at(scratch.folder());
  World other;
  std::string error;
  GameObject* tpl = SceneFiles::LoadPrefab(other, "Prefabs/Crew", &error);
  ASSERT_NE(tpl, nullptr) << error;
  EXPECT_TRUE(SameJson(first, SceneFiles::DumpObject(*tpl)));
}

TEST_F(RoundTrip, WhatAFileCannotSayIsWrittenAsNullWithAnErrorLine) {
  GameObject* root = LoadOne(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields": {"target": "Outside"}}]},
                                      {"name": "Outside"})"));
  auto* e = root->GetComponent<Everything>();
  e->asset = std::make_shared<TestAsset>();  // made in code, no path
  Log::StartCapture();
  Json dump = SceneFiles::DumpObject(*root);
  auto lines = Log::StopCapture();
  EXPECT_TRUE(dump["components"][0]["fields"]["target"].is_null());
  EXPECT_TRUE(dump["components"][0]["fields"]["asset"].is_null());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0].text, HasSubstr("R: Everything.target: a reference to Outside, which is outside the written objects; written as null"));
  EXPECT_THAT(lines[1].text, HasSubstr("R: Everything.asset: an asset that was not loaded from a file; written as null"));

  // A class the registry does not know would make the dump unreadable; the dump says so.
  struct Unlisted : Component {};
  root->AddComponent<Unlisted>();
  Log::StartCapture();
  SceneFiles::DumpObject(*root);
  lines = Log::StopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back().text, HasSubstr("R: Component: the class Component is not registered for scene files"));
}

}  // namespace
}  // namespace tiptoe::testing
