/*
 * Loads scene text into a World and checks what the Everything component's fields hold, what its
 * event calls, how the fields are dumped again, and how a wrong value is reported. Load gives the
 * root objects of a text that must be accepted, Refused the error of one that must not be, and
 * Scene wraps bare objects into a whole scene. Calls made by events are seen through Probe's
 * journal, which the Probes share, so a test clears it after waking the objects and before
 * invoking the event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/scene/scene_file_test.h"

namespace tiptoe::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FieldKinds : public SceneFileTest {};

// Root comes first but refers to Other and its child, so references can be resolved only once the
// later objects are known. An object is named by path ("Other/Child") or by id ("#child"), and the
// object form picks a component by type and index. The loading test and the dump test share this
// text, so a change here touches both.
constexpr const char* kEveryKind = R"({"objects": [
  {"name": "Root", "components": [{"type": "Everything", "fields": {
      "flag": true, "count": -12, "small": 255, "speed": 2.5, "label": "héllo",
      "mood": "Alert", "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF8000",
      "target": "Other", "anchor": "Other/Child", "probe": "#child", "anything": {"ref": "Other", "component": "Probe"},
      "numbers": [1, 2, 3], "words": ["a", "b"], "targets": ["Other", "#child", null],
      "probes": [{"ref": "Other", "component": "Probe", "index": 1}, "#child"],
      "onFire": [{"target": "Other", "operation": "Ping"},
                 {"target": {"ref": "#child", "component": "Probe"}, "operation": "Count", "arg": 4},
                 {"target": "#child", "operation": "Place", "arg": [3, "hall"]}],
      "asset": "Materials/Red", "assets": ["Materials/Blue", "Materials/Red"],
      "spawn": {"prefab": "Prefabs/Bullet"}}}]},
  {"name": "Other", "components": [{"type": "Probe"}, {"type": "Probe", "fields": {"value": 2}}],
   "children": [{"name": "Child", "id": "child", "components": [{"type": "Probe"}]}]}
]})";

TEST_F(FieldKinds, EveryKindLoads) {
  auto roots = Load(kEveryKind);
  // The checks below index both roots, so the test stops here when there are fewer.
  ASSERT_EQ(roots.size(), 2u);
  auto* e = roots[0]->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  GameObject* other = roots[1];
  GameObject* child = other->transform()->GetChild(0)->gameObject();
  auto otherProbes = other->GetComponents<Probe>();

  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -12);
  EXPECT_EQ(e->small, 255);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->label, "héllo");
  EXPECT_EQ(e->mood, Mood::Alert);
  EXPECT_EQ(e->size, (Vector2{1, 2}));
  EXPECT_EQ(e->offset, (Vector3{1, 2, 3}));
  // Compares the angle between the rotations rather than their components: rounding differs, and a
  // quaternion and its negative are the same rotation.
  EXPECT_LT(Quaternion::Angle(e->turn, Quaternion::Euler(0, 90, 0)), 1e-3f);
  EXPECT_FLOAT_EQ(e->tint.r, 1.0f);
  // In "#FF8000" the middle pair 80 is 128 of 255, about 0.502. Six digits carry no alpha, which
  // then is 1.
  EXPECT_FLOAT_EQ(e->tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(e->tint.b, 0.0f);
  EXPECT_FLOAT_EQ(e->tint.a, 1.0f);
  EXPECT_EQ(e->target.get(), other);
  EXPECT_EQ(e->anchor.get(), child->transform());
  // The text names just the object; the field's type decides which of its components is taken.
  EXPECT_EQ(e->probe.get(), child->GetComponent<Probe>());
  // A reference without "index" takes the first Probe of the object; probes[0] below asks for
  // index 1 and gets the second.
  EXPECT_EQ(e->anything.get(), otherProbes[0]);
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e->words, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(e->targets.size(), 3u);
  EXPECT_EQ(e->targets[0].get(), other);
  EXPECT_EQ(e->targets[1].get(), child);
  // A null in a list keeps its place as an empty reference, which is why the size is 3 and not 2.
  EXPECT_EQ(e->targets[2].get(), nullptr);
  ASSERT_EQ(e->probes.size(), 2u);
  EXPECT_EQ(e->probes[0].get(), otherProbes[1]);
  EXPECT_EQ(e->probes[1].get(), child->GetComponent<Probe>());
  ASSERT_EQ(e->asset, e->assets[1]) << "an asset is loaded once per path";
  EXPECT_EQ(e->asset->text, "red");
  EXPECT_EQ(e->assets[0]->text, "blue");
  ASSERT_NE(e->spawn.get(), nullptr);
  // The field points at the prefab's template, which is not among the loaded roots.
  EXPECT_TRUE(e->spawn->isTemplate());
  EXPECT_EQ(e->spawn->name(), "Bullet");

  world.AwakeLoaded(roots);
  // Waking writes lines such as "Other.Awake" into the journal; without this they would stand
  // before the event's own calls.
  Probe::Journal().clear();
  e->onFire.Invoke();
  // "Ping" goes to both Probes of Other; "Count" to the child's Probe with its argument, "Place"
  // with its two.
  EXPECT_THAT(Probe::Journal(),
              ::testing::ElementsAre("Other.Ping", "Other.Ping", "Child.Count4", "Child.Place3@hall"));
}

// The four calls load without complaint: whether an argument fits its operation is found out at
// Invoke. A call that does not fit is skipped with one error line and the next is still tried,
// hence four lines in the order of the list.
TEST_F(FieldKinds, AnEventArgumentThatDoesNotFitTheOperationIsAnErrorLineAndNoCall) {
  auto roots = Load(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields": {"onFire": [
      {"target": {"ref": "R/Child", "component": "Probe"}, "operation": "Place", "arg": 3},
      {"target": {"ref": "R/Child", "component": "Probe"}, "operation": "Place", "arg": [3, "hall", 4]},
      {"target": {"ref": "R/Child", "component": "Probe"}, "operation": "Place", "arg": ["hall", 3]},
      {"target": {"ref": "R/Child", "component": "Probe"}, "operation": "Count", "arg": [3, 4]}]}}],
      "children": [{"name": "Child", "components": [{"type": "Probe"}]}]})"));
  world.AwakeLoaded(roots);
  Probe::Journal().clear();
  // Capturing starts after waking, so that just the lines logged by Invoke are collected.
  Log::StartCapture();
  roots.at(0)->GetComponent<Everything>()->onFire.Invoke();
  std::vector<std::string> errors;
  for (const Log::Line& line : Log::StopCapture())
    if (line.error) errors.push_back(line.text);
  // Even [3, "hall", 4], whose first two arguments fit, calls nothing.
  EXPECT_TRUE(Probe::Journal().empty());
  // Lists of 1 and 3 items fail on their length before types matter. In ["hall", 3] the first item
  // is at fault, and arguments are counted from 1; Count takes a single argument, so its message
  // gives no number.
  EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("Place takes a list of 2 arguments"),
                                             HasSubstr("Place takes a list of 2 arguments"),
                                             HasSubstr("argument 1 of Place has the wrong type"),
                                             HasSubstr("argument of Count has the wrong type")));
}

TEST_F(FieldKinds, OtherSpellingsOfValues) {
  auto roots = Load(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields": {
      "mood": 2, "turn": [0, 0, 0.70710677, 0.70710677], "tint": [0.5, 0.25, 0, 0.5], "target": null,
      "onFire": null, "asset": null}}]})"));
  auto* e = roots.at(0)->GetComponent<Everything>();
  EXPECT_EQ(e->mood, Mood::Chasing);
  // Four numbers are a quaternion in the order x, y, z, w, where three would be Euler angles. For
  // 90 degrees about z, z and w are the sine and cosine of 45 degrees, both 0.70710677.
  EXPECT_LT(Quaternion::Angle(e->turn, Quaternion::Euler(0, 0, 90)), 1e-3f);
  EXPECT_EQ(e->tint, (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(e->target.get(), nullptr);
  EXPECT_TRUE(e->onFire.empty());
  EXPECT_EQ(e->asset, nullptr);
}

TEST_F(FieldKinds, EveryKindDumpsInTheFileFormat) {
  Load(kEveryKind);
  Json dump = SceneFiles::DumpScene(world);
  ASSERT_EQ(dump["objects"].size(), 3u);  // "Existing" is a root of the World too
  // The dump covers the whole World, so the fixture's own object takes index 0 and Root index 1.
  const Json& fields = dump["objects"][1]["components"][0]["fields"];
  EXPECT_EQ(fields["flag"], true);
  EXPECT_EQ(fields["count"], -12);
  EXPECT_EQ(fields["small"], 255);
  EXPECT_EQ(fields["label"], "héllo");
  EXPECT_EQ(fields["mood"], "Alert");
  EXPECT_EQ(fields["size"], Json::parse("[1.0, 2.0]"));
  // A colour is written as four numbers, even when it was read from "#FF8000".
  EXPECT_EQ(fields["tint"].size(), 4u);
  EXPECT_EQ(fields["turn"].size(), 3u);  // Euler angles that give back the same rotation
  EXPECT_EQ(fields["target"], "Other");
  // A field's own type needs no naming; a second component of it, or an event's target, does.
  EXPECT_EQ(fields["anchor"], "Other/Child");
  // The file said "#child"; the dump writes references as paths, whichever way they were given.
  EXPECT_EQ(fields["probe"], "Other/Child");
  EXPECT_EQ(fields["probes"][0], Json::parse(R"({"ref": "Other", "component": "Probe", "index": 1})"));
  EXPECT_EQ(fields["targets"], Json::parse(R"(["Other", "Other/Child", null])"));
  EXPECT_EQ(fields["onFire"][1], Json::parse(R"({"target": {"ref": "Other/Child", "component": "Probe"},
                                                 "operation": "Count", "arg": 4})"));
  EXPECT_EQ(fields["onFire"][2]["arg"], Json::parse(R"([3, "hall"])"));
  EXPECT_EQ(fields["asset"], "Materials/Red");
  EXPECT_EQ(fields["assets"], Json::parse(R"(["Materials/Blue", "Materials/Red"])"));
  EXPECT_EQ(fields["spawn"], Json::parse(R"({"prefab": "Prefabs/Bullet"})"));
}

TEST_F(FieldKinds, AWrongValueNamesFileObjectAndField) {
  // value is raw JSON pasted into the text, so a string brings its own quotes: "\"fast\"" is a
  // string, "1" a number.
  struct Case {
    const char* field;
    const char* value;
    const char* what;
  };
  // Numbers are checked against the field's own type: 4294967296 is 2^32 and too big for count,
  // 256 is one above what small holds, and 1e300 fits a double but not a float. Two numbers for
  // turn are neither Euler angles nor a quaternion.
  const Case cases[] = {
      {"flag", "1", "expected true or false"},
      {"count", "1.5", "expected an integer"},
      {"count", "4294967296", "integer out of range"},
      {"small", "256", "integer out of range"},
      {"speed", "\"fast\"", "expected a number"},
      {"speed", "1e300", "number out of range"},
      {"label", "5", "expected a string"},
      {"mood", "\"Sleepy\"", "unknown value \"Sleepy\""},
      {"size", "[1]", "expected [x, y]"},
      {"offset", "[1, 2, \"3\"]", "expected [x, y, z]"},
      {"turn", "[1, 2]", "Euler angles"},
      {"tint", "\"#12345\"", "colour"},
      {"target", "5", "expected a reference"},
      {"target", "{\"ref\": \"Child\", \"color\": 1}", "unknown key \"color\" in a reference"},
      {"target", "\"#\"", "needs an id"},
      {"anything", "{\"ref\": \"Child\", \"component\": \"Nope\"}", "unknown component type \"Nope\""},
      {"numbers", "{\"a\": 1}", "expected an array"},
      {"numbers", "[1, \"2\"]", "expected an integer"},
      {"onFire", "[{\"operation\": \"Ping\"}]", "needs a \"target\""},
      {"onFire", "[{\"target\": \"Child\", \"operation\": \"Ping\", \"arg\": [1]}]", "event argument"},
      {"onFire", "[{\"target\": \"Child\", \"operation\": \"Place\", \"arg\": [1, \"a\", [2]]}]",
       "event argument 3 must be"},
      {"asset", "3", "expected the resource path of a TestAsset"},
      {"asset", "\"Materials/Green\"", "cannot load TestAsset \"Materials/Green\""},
      {"asset", "\"../outside\"", "leaves the resource folder"},
      {"spawn", "{\"prefab\": 3}", "resource path of a prefab"},
  };
  for (const Case& c : cases) {
    // Everything sits on a child, so the message has to give the whole path, Root/Child. For the
    // first case the fields read {"flag": 1}.
    std::string text = Scene(std::string(R"({"name": "Root", "children": [{"name": "Child", "components": [
        {"type": "Everything", "fields": {")") +
                             c.field + "\": " + c.value + "}}]}]}");
    std::string error = Refused(text);
    EXPECT_THAT(error, StartsWith(std::string("T.json: Root/Child: Everything.") + c.field + ": ")) << c.value;
    EXPECT_THAT(error, HasSubstr(c.what)) << c.field << " = " << c.value;
  }
}

// Both fields name the same existing resource, and the message is about orphan alone: the path is
// good, the asset's type is what cannot be loaded.
TEST_F(FieldKinds, AnAssetTypeWithoutLoaderIsRefused) {
  std::string error = Refused(Scene(R"({"name": "R", "components": [{"type": "Everything", "fields":
      {"asset": "Materials/Red", "orphan": "Materials/Red"}}]})"));
  EXPECT_EQ(error, "T.json: R: Everything.orphan: no loader for assets of type OrphanAsset");
}

}  // namespace
}  // namespace tiptoe::testing
