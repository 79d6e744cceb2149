// The level checker on small scenes: a playable level passes, and each way of breaking what the
// game's parts rely on is reported once, at the object that breaks it.
#include "game/levels/level_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/wiring_check.h"
#include "engine/scene/scene_files.h"
#include "game/guards/police.h"
#include "game/levels/level_check_run.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

// A guard patrolling two points past a wall, the spy and the stairs: everything a level needs.
Json GoodLevel() {
  // The tests below depend on this layout: the wall stands first in "objects", so it is reached as
  // index 0, and the Police override stands first in the guard's "overrides". With two listed
  // points and the start post added after them, a looping guard has path points 0, 1 and 2.
  return Json::parse(R"({"objects": [
    {"prefab": "Prefabs/Wall", "transform": {"position": [0, 0.6, 4]}},
    {"name": "Patrol", "children": [{"name": "P0", "transform": {"position": [2, 0, 0]}},
                                    {"name": "P1", "transform": {"position": [2, 0, 3]}}]},
    {"prefab": "Prefabs/Guard", "name": "Guard",
     "overrides": [{"path": "", "component": "Police", "fields": {"Path": ["Patrol/P0", "Patrol/P1"]}}]},
    {"prefab": "Prefabs/Spy", "transform": {"position": [-2, 0, -3]}},
    {"prefab": "Prefabs/StairGoal", "transform": {"position": [2, 0, 5]}}
  ]})");
}

// Matches the "name" key, so an instance that states just its prefab, like the wall, is not found
// here. The reference points into the level's own array, so do not hold it across an Add or Erase,
// which can move the elements.
Json& Object(Json& level, const std::string& name) {
  for (Json& o : level["objects"])
    if (o.value("name", "") == name) return o;
  // A non-fatal failure, because a fatal one cannot be used in a function that returns a value.
  // The level itself is returned so that the reference has something to bind to.
  ADD_FAILURE() << "no object " << name;
  return level;
}

// Counts on the Police override being at index 0. A breach that needs another override must append
// it, or later calls would edit the wrong fields.
Json& GuardFields(Json& level) { return Object(level, "Guard")["overrides"][0]["fields"]; }

// Takes out the first instance of the prefab and returns at once, so the loop never goes on with
// an index that the removal has shifted.
void Erase(Json& level, const std::string& prefab) {
  auto& objects = level["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].value("prefab", "") == prefab) return objects.erase(i);
  ADD_FAILURE() << "no instance of " << prefab;
}

void Add(Json& level, const char* object) { level["objects"].push_back(Json::parse(object)); }

// A mechanism with its own wiring rule: it needs a target.
class NeedsTarget : public Component, public WiringCheck {
  TIPTOE_COMPONENT(NeedsTarget, Component)

 public:
  // The text carries no object name: the checker puts the scene and the object's path in front, as
  // the Lift test below expects.
  void CheckWiring(const World&, std::vector<std::string>& problems) const override {
    if (!target) problems.push_back("NeedsTarget: target is not set, so it moves nothing");
  }
  Ref<Transform> target;
};
TIPTOE_DEFINE_COMPONENT(NeedsTarget) { t.Field("target", &NeedsTarget::target); }

class LevelCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // half-prepared world.
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    InstallFixtures(world);
  }
  // Scenes come from `scenes` by name, read as the game reads its files.
  void InstallFixtures(World& w) {
    // The map is searched when a scene is loaded, not when the loader is installed, so a test may
    // add or replace scenes afterwards. The lambda holds `this`, so a world given this loader must
    // not load scenes after the fixture is gone.
    w.SetSceneLoader([this](World& into, std::string_view name, std::vector<GameObject*>& roots, std::string* error) {
      auto it = scenes.find(std::string(name));
      // A name the test did not supply goes to the real scene files. NoSuchScene takes this way to
      // its load error.
      if (it == scenes.end()) return SceneFiles::LoadScene(into, name, roots, error);
      // The in-memory text is given the file name its scene would have, which is why problem lines
      // start with "Scenes/Fixture.json" although no such file is written.
      return SceneFiles::LoadSceneText(into, SceneFileName(name), it->second, roots, error);
    });
  }
  // Every call overwrites the "Fixture" scene, so one test can check several texts in turn. Lines
  // keep the checker's order, which the ElementsAre expectations rely on.
  std::vector<std::string> Check(const std::string& text, bool isLevel = true) {
    scenes["Fixture"] = text;
    std::vector<std::string> lines;
    for (const LevelProblem& p : CheckScene(world, "Fixture", isLevel)) lines.push_back(p.Line());
    return lines;
  }

  // Declared before the world, so it is constructed first and destroyed after it.
  TempDataFolder data;
  World world;
  std::map<std::string, std::string> scenes;
};

TEST_F(LevelCheck, APlayableLevelPasses) {
  EXPECT_THAT(Check(GoodLevel().dump()), ::testing::IsEmpty());
  // The start post a looping guard appends is a point of its path: index 2 of two listed points.
  Json level = GoodLevel();
  GuardFields(level)["CurrentDestIndex"] = 2;
  // The loop end may lie one past the last point: with points 0..2 the accepted values are 1..3,
  // or -1. So 3 passes here, while the table below has 4 and 0 refused.
  GuardFields(level)["CycleEndIndex"] = 3;
  GuardFields(level)["WaitIndexs"] = {1, 2};
  EXPECT_THAT(Check(level.dump()), ::testing::IsEmpty());
}

// One row of the table: an edit to a fresh good level and the single line it must cause. The edit
// is a plain function pointer, so its lambda cannot capture anything.
struct Breach {
  const char* name;
  void (*breakIt)(Json& level);
  const char* line;  // the one line expected, after "Scenes/Fixture.json: "
};

const Breach kBreaches[] = {
    {"police collider away from any guard",
     [](Json& l) { Add(l, R"({"name": "Decoy", "tag": "Police", "components": [{"type": "BoxCollider"}]})"); },
     "Decoy: a \"Police\"-tagged collider whose parent has no Police"},
    {"police collider one level too deep",
     [](Json& l) {
       // The collider's parent is Deep, which has no Police. The guard two levels up does not
       // count, because the rule looks at the direct parent.
       Object(l, "Guard")["children"] = Json::parse(
           R"([{"name": "Deep", "children": [{"name": "Hit", "tag": "Police", "components": [{"type": "SphereCollider"}]}]}])");
     },
     "Guard/Deep/Hit: a \"Police\"-tagged collider whose parent has no Police"},
    {"guard whose body is not tagged",
     [](Json& l) {
       // The braces build one object with the keys "path" and "tag", appended after the Police
       // override. It takes the "Police" tag off the guard's body, leaving the guard with nothing
       // that traps or the spy can touch.
       Object(l, "Guard")["overrides"].push_back({{"path", "View"}, {"tag", "Untagged"}});
     },
     "Guard: no \"Police\"-tagged collider directly below the guard: traps and the spy cannot touch it"},
    {"npc collider away from any guard",
     [](Json& l) { Add(l, R"({"name": "Npc", "tag": "NPC", "components": [{"type": "CapsuleCollider"}]})"); },
     "Npc: a \"NPC\"-tagged collider whose parent has no Police"},
    {"destination past the start post", [](Json& l) { GuardFields(l)["CurrentDestIndex"] = 3; },
     "Guard: Police.CurrentDestIndex 3 is outside the path (points 0..2)"},
    {"loop start outside the path", [](Json& l) { GuardFields(l)["CycleStartIndex"] = 5; },
     "Guard: Police.CycleStartIndex 5 is outside the path (points 0..2)"},
    {"loop end past the path's end", [](Json& l) { GuardFields(l)["CycleEndIndex"] = 4; },
     "Guard: Police.CycleEndIndex 4 is outside the path (-1 or 1..3)"},
    {"loop end that no step reaches", [](Json& l) { GuardFields(l)["CycleEndIndex"] = 0; },
     "Guard: Police.CycleEndIndex 0 is outside the path (-1 or 1..3)"},
    {"wait index outside the path",
     [](Json& l) {
       // Entry 0 holds a valid 1 and entry 1 holds 7, so the expected line must name WaitIndexs[1]
       // and leave the good entry unmentioned.
       GuardFields(l)["WaitIndexs"] = {1, 7};
     },
     "Guard: Police.WaitIndexs[1] 7 is outside the path (points 0..2)"},
    {"walk-to-end guard has no start post to count",
     [](Json& l) {
       // In this mode no start post is added, so the two listed points give the range 0..1. Index
       // 2, which passes for a looping guard in the test above, is therefore out of range here.
       GuardFields(l)["MoveMode"] = "Dest";
       GuardFields(l)["CurrentDestIndex"] = 2;
     },
     "Guard: Police.CurrentDestIndex 2 is outside the path (points 0..1)"},
    {"walk-to-end guard without points",
     [](Json& l) {
       GuardFields(l)["MoveMode"] = "Dest";
       // The empty path must give this one line and no extra complaint about indexes that have no
       // point to refer to.
       GuardFields(l)["Path"] = Json::array();
     },
     "Guard: Police.Path has no point: a guard that walks to its last point needs one"},
    {"path point left empty",
     [](Json& l) {
       // A null entry gets through the reader as an unset reference and is reported by the
       // checker. A path naming an object that does not exist stops the load instead, as the
       // "unresolved reference" case shows.
       GuardFields(l)["Path"] = {"Patrol/P0", nullptr};
     },
     "Guard: Police: Path[1] is not set, so that entry does nothing"},
    {"no wall at all", [](Json& l) { Erase(l, "Prefabs/Wall"); },
     "Guard/View/Sector: DrawSectorSolid: no solid collider on or below an object named \"Wall\" on the sector's "
     "ray layers, so the sector has nothing to stop at"},
    {"the wall is a trigger volume",
     [](Json& l) {
       // The wall has no "name" key, so it is picked by position. A trigger is not a solid
       // collider, so the expected line is the same as with no wall at all.
       l["objects"][0]["overrides"] =
           Json::parse(R"([{"path": "", "component": "BoxCollider", "fields": {"isTrigger": true}}])");
     },
     "Guard/View/Sector: DrawSectorSolid: no solid collider on or below an object named \"Wall\" on the sector's "
     "ray layers, so the sector has nothing to stop at"},
    {"the wall is on a layer the sector's rays pass", [](Json& l) { l["objects"][0]["layer"] = "Ignore Raycast"; },
     "Guard/View/Sector: DrawSectorSolid: no solid collider on or below an object named \"Wall\" on the sector's "
     "ray layers, so the sector has nothing to stop at"},
    {"a guard's fan given its own length",
     [](Json& l) {
       Object(l, "Guard")["overrides"].push_back(
           Json::parse(R"({"path": "View/Sector", "component": "DrawSectorSolid", "fields": {"Radius": 4}})"));
     },
     "Guard/View/Sector: DrawSectorSolid.Radius 4 is not used: a guard's fan reaches as far as the guard "
     "sees (Police.CheckDistance 7.5); state the range there"},
    {"misspelt tag", [](Json& l) { Add(l, R"({"name": "Crate", "tag": "Polise"})"); },
     "Crate: tag \"Polise\" is not a tag the game knows (Untagged, MainCamera, Player, Police, NPC, ToolMan, "
     "Fragment)"},
    {"layer without a name", [](Json& l) { Add(l, R"({"name": "Odd", "layer": 3})"); },
     "Odd: layer 3 has no name in the project's physics settings"},
    {"event operation nobody declares",
     [](Json& l) {
       // The first listener names an operation the guard has and the second does not, so the line
       // must point at enterEvent[1]. This shows that entries are judged one by one.
       Add(l, R"({"name": "Relay", "components": [{"type": "CollisionTrigger",
                  "fields": {"enterEvent": [{"target": "Guard", "operation": "OnCollisionPlayer"},
                                            {"target": "Guard", "operation": "OnBeShocked"}]}}]})");
     },
     "Relay: CollisionTrigger.enterEvent[1]: \"OnBeShocked\" is not an operation of \"Guard\""},
    {"no spy", [](Json& l) { Erase(l, "Prefabs/Spy"); }, "no spy (Player) in the level"},
    {"two spies", [](Json& l) { Add(l, R"({"prefab": "Prefabs/Spy", "name": "Spy2"})"); },
     "Spy2: a second spy (Player): a level has exactly one"},
    {"no stairs", [](Json& l) { Erase(l, "Prefabs/StairGoal"); }, "no stairs (Stair) in the level"},
};

TEST_F(LevelCheck, EachBreachIsOneLineAtItsObject) {
  for (const Breach& b : kBreaches) {
    SCOPED_TRACE(b.name);
    // Built anew for each row, so that breaches do not pile up and each line can be traced to one
    // edit.
    Json level = GoodLevel();
    b.breakIt(level);
    // ElementsAre with one matcher demands exactly one line, so a breach that also sets off a
    // second rule fails as surely as one that goes unnoticed.
    EXPECT_THAT(Check(level.dump()), ::testing::ElementsAre(std::string("Scenes/Fixture.json: ") + b.line));
  }
}

// The reader refuses these whole; the checker reports them as the scene's problem, with the file
// and, where there is one, the object.
TEST_F(LevelCheck, ASceneThatCannotBeLoadedIsAProblemNotACrash) {
  // The reader's messages are matched by the fragments in `mentions`, so their wording may change
  // as long as they still name the object and the offending value.
  struct Case {
    const char* name;
    std::string text;
    std::vector<const char*> mentions;
  };
  Json unresolved = GoodLevel();
  GuardFields(unresolved)["Path"] = {"Patrol/P0", "Patrol/P9"};
  Json noView = GoodLevel();
  // In a scene file a null View stops the load. A guard assembled in code gets past that, and the
  // checker reports it instead, as a later test shows.
  GuardFields(noView)["View"] = nullptr;
  Json unknownComponent = GoodLevel();
  Add(unknownComponent, R"({"name": "Gadget", "components": [{"type": "Teleporter"}]})");
  Json unknownLayer = GoodLevel();
  // An unknown layer name is refused while loading, whereas the unnamed layer number 3 in the
  // table above loads and is then reported as a problem.
  Add(unknownLayer, R"({"name": "Odd", "layer": "Nowhere"})");
  const Case cases[] = {
      {"broken JSON", R"({"objects": [)", {"line 1"}},
      {"unresolved reference", unresolved.dump(), {"Guard", "Police.Path", "Patrol/P9"}},
      {"guard without its body", noView.dump(), {"Guard", "Police.View"}},
      {"unknown component", unknownComponent.dump(), {"Gadget", "Teleporter"}},
      {"unknown layer name", unknownLayer.dump(), {"Odd", "Nowhere"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = Check(c.text);
    // Fatal, because lines[0] below must exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("Scenes/Fixture.json: cannot be loaded: "));
    for (const char* m : c.mentions) EXPECT_THAT(lines[0], ::testing::HasSubstr(m));
  }
  std::vector<std::string> missing;
  for (const LevelProblem& p : CheckScene(world, "NoSuchScene", true)) missing.push_back(p.Line());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_THAT(missing[0], ::testing::StartsWith("Scenes/NoSuchScene.json: cannot be loaded: "));
}

TEST_F(LevelCheck, OnlyLevelsNeedTheSpyAndTheStairs) {
  EXPECT_THAT(Check(R"({"objects": [{"name": "Title"}]})", false), ::testing::IsEmpty());
  // The two lines are the absent spy and the absent stairs. The scene has no guard, so nothing
  // asks for a wall.
  EXPECT_THAT(Check(R"({"objects": [{"name": "Title"}]})", true), ::testing::SizeIs(2));
  const std::vector<std::string> list = {"Loading", "Stage1", "Stage2"};
  // Being in the list is neither enough nor needed: Loading is listed and is no level, while
  // Stage7 is unlisted and is one. "Stage" must be followed by a number, so the bare word and
  // StageEditor are refused.
  EXPECT_FALSE(IsLevelScene("Loading", list));
  EXPECT_TRUE(IsLevelScene("Stage2", list));
  EXPECT_FALSE(IsLevelScene("TryGuards", list));
  EXPECT_TRUE(IsLevelScene("Stage7", list)) << "a level not yet in the build list";
  EXPECT_FALSE(IsLevelScene("Stage", list));
  EXPECT_FALSE(IsLevelScene("StageEditor", list));
}

// A guard put together in code has no reader to insist on its body and facing.
TEST_F(LevelCheck, AGuardBuiltInCodeWithoutBodyOrFacing) {
  GameObject* guard = world.CreateGameObject("Guard");
  GameObject* point = world.CreateGameObject("Point");
  auto* police = guard->AddComponent<Police>();
  // One path point is given so that the path is not empty and the test stays on the body and the
  // facing.
  police->Path.push_back(point->transform());
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLoadedScene(world, "Built", false)) lines.push_back(p.Line());
  // A superset match, since a guard this bare may break other rules too, such as having no tagged
  // collider.
  EXPECT_THAT(lines, ::testing::IsSupersetOf({"Built: Guard: Police.View is not set: the guard has no body",
                                              "Built: Guard: Police.ForwardPos is not set: the guard has no facing"}));
}

TEST_F(LevelCheck, AMechanismReportsItsOwnWiringAtItsObject) {
  GameObject* bad = world.CreateGameObject("Lift");
  bad->AddComponent<NeedsTarget>();
  GameObject* good = world.CreateGameObject("Crane");
  // The crane is wired, so the single expected line also proves that a set target stays silent.
  good->AddComponent<NeedsTarget>()->target = bad->transform();
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLoadedScene(world, "Built", false)) lines.push_back(p.Line());
  EXPECT_THAT(lines, ::testing::ElementsAre("Built: Lift: NeedsTarget: target is not set, so it moves nothing"));
}

TEST_F(LevelCheck, TheRunPrintsEveryProblemThenOneSummary) {
  Json broken = GoodLevel();
  GuardFields(broken)["CycleStartIndex"] = 9;
  // Stairs are asked of levels alone, so the line expected for this also shows that the run judges
  // Broken as a level.
  Erase(broken, "Prefabs/StairGoal");
  scenes["Good"] = GoodLevel().dump();
  scenes["Broken"] = broken.dump();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // The run passes in the world it checks in, so that world needs the fixture's loader as well.
  // Without it, "Good" and "Broken" would be looked up as real files.
  auto prepare = [this](World& w, std::string* error) {
    if (!PrepareWorld(w, error)) return false;
    InstallFixtures(w);
    return true;
  };
  // A scene checked twice counts twice.
  LevelCheckTotals totals = RunLevelCheck({"Good", "Broken", "Good"}, {"Loading", "Good", "Broken"}, prepare, out);
  EXPECT_EQ(totals.scenes, 3);
  EXPECT_EQ(totals.failedScenes, 1);
  // The bad loop start and the absent stairs, both in Broken. The two passes over Good add to the
  // scene count but not here.
  EXPECT_EQ(totals.problems, 2);
  EXPECT_FALSE(totals.passed());
  // Moves back to the start and also makes the switch from writing to reading, which a C stream
  // requires.
  std::rewind(out);
  std::string text;
  // `ch` is an int so that EOF stays distinct from every byte value.
  for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
  std::fclose(out);
  // The whole text is compared, so a scene that passes must print nothing of its own.
  EXPECT_EQ(text,
            "Scenes/Broken.json: Guard: Police.CycleStartIndex 9 is outside the path (points 0..2)\n"
            "Scenes/Broken.json: no stairs (Stair) in the level\n"
            "level check: 2 problems in 1 of 3 scenes\n");

  out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(RunLevelCheck({"Good"}, {"Loading", "Good"}, prepare, out).passed());
  std::fclose(out);
}

TEST_F(LevelCheck, ABrokenPrefabIsNamedAtItsOwnFileBeforeTheLevelsThatPlaceIt) {
  // A copy of the resources whose guard has lost its body.
  TempDataFolder copy;
  const std::filesystem::path resources = copy.path() / "Resources";
  std::filesystem::copy(Application::resourcesPath(), resources, std::filesystem::copy_options::recursive);
  const std::filesystem::path guardFile = resources / "Prefabs/Guard.json";
  Json guard = Json::parse(std::ifstream(guardFile));
  // Counts on Police being the first component in the guard's file. Erasing an absent key does
  // nothing, so if that order changed, the expectation on the first line below would fail.
  guard["components"][0]["fields"].erase("View");
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the run reads it.
  std::ofstream(guardFile) << guard.dump(1);
  const std::filesystem::path previous = Application::resourcesPath();
  Application::SetResourcesPath(resources);
  scenes["Good"] = GoodLevel().dump();
  auto prepare = [this](World& w, std::string* error) {
    if (!PrepareWorld(w, error)) return false;
    InstallFixtures(w);
    return true;
  };
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  LevelCheckTotals totals = RunLevelCheck({"Good"}, {"Loading", "Good"}, prepare, out);
  // The resources path is shared by the whole process, so without this later tests would read the
  // copy whose guard has no body.
  Application::SetResourcesPath(previous);
  std::rewind(out);
  std::vector<std::string> lines;
  std::string line;
  // A line is stored when its newline arrives, so text after the last newline would not be kept.
  for (int ch; (ch = std::fgetc(out)) != EOF;)
    if (ch == '\n')
      lines.push_back(std::exchange(line, ""));
    else
      line += static_cast<char>(ch);
  std::fclose(out);
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Prefabs/Guard.json: Guard: Police.View is not set: the guard has no body");
  EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith("Scenes/Good.json: ")));  // the level fails too
  // A lower bound, so the test does not depend on how many lines one lost field causes.
  EXPECT_GE(totals.sharedProblems, 1);
  EXPECT_FALSE(totals.passed());
}

TEST_F(LevelCheck, TheShippedPrefabsPassOnTheirOwn) {
  std::vector<std::string> prefabs = ShippedPrefabs();
  // These two expectations keep the test from passing on an empty list, which would give no
  // problems either. The second one also shows that prefabs in subfolders are found.
  EXPECT_THAT(prefabs, ::testing::Contains("Prefabs/Guard"));
  EXPECT_THAT(prefabs, ::testing::Contains(::testing::StartsWith("Prefabs/Screens/")));
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckPrefabs(world, prefabs)) lines.push_back(p.Line());
  EXPECT_THAT(lines, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tiptoe::testing
