// A guard that never leaves its post, watching the only corridor to the stairs, shuts the level:
// the checker names it unless a side way, a patrol, or something the level hands out gets by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/setup/registration.h"
#include "engine/core/codecs.h"
#include "engine/scene/scene_files.h"
#include "game/levels/level_check.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

// Seen from above: a corridor 3 m wide from the spy (z -8) to the stairs (z 8), with no floor
// beside it, and a guard in a niche on its right at z 0 looking across it. A wall stands on
// the left edge between z -6 and 6, so floor laid beyond it lies out of the guard's sight.
Json Corridor() {
  return Json::parse(R"({"objects": [
    {"prefab": "Prefabs/Floor", "name": "Corridor", "transform": {"position": [0, -0.1, 0], "scale": [3, 0.2, 18]}},
    {"prefab": "Prefabs/Floor", "name": "Niche", "transform": {"position": [2.25, -0.1, 0], "scale": [1.5, 0.2, 1]}},
    {"prefab": "Prefabs/Wall", "transform": {"position": [-2.25, 0.6, 0], "scale": [0.3, 1.2, 12]}},
    {"name": "Posts", "children": [{"name": "P0", "transform": {"position": [2.5, 0, 0]}},
                                   {"name": "P1", "transform": {"position": [2.5, 0, -3]}}]},
    {"prefab": "Prefabs/Guard", "name": "Guard", "transform": {"position": [2.5, 0, 0], "rotation": [0, -90, 0]},
     "overrides": [{"path": "", "component": "Police", "fields": {"MoveSpeed": -1}}]},
    {"prefab": "Prefabs/Spy", "transform": {"position": [0, 0, -8]}},
    {"prefab": "Prefabs/StairGoal", "transform": {"position": [0, 0, 8]}}
  ]})");
}

const char* const kBlocked =
    "Scenes/Fixture.json: Guard: Police: no way to the stairs passes this standing guard's view, and the level "
    "gives no card, uniform or trap to get by it";

void Add(Json& level, const char* object) { level["objects"].push_back(Json::parse(object)); }

Json& GuardFields(Json& level) {
  for (Json& o : level["objects"])
    if (o.value("name", "") == "Guard") return o["overrides"][0]["fields"];
  ADD_FAILURE() << "no guard";
  return level;
}

// Floor beyond the wall, joined to the corridor at both ends where the guard's range ends.
void AddSideWay(Json& level) {
  Add(level,
      R"({"prefab": "Prefabs/Floor", "name": "Side", "transform": {"position": [-4, -0.1, 0], "scale": [2, 0.2, 18]}})");
  Add(level,
      R"({"prefab": "Prefabs/Floor", "name": "Near", "transform": {"position": [-2.25, -0.1, -8], "scale": [1.5, 0.2, 2]}})");
  Add(level,
      R"({"prefab": "Prefabs/Floor", "name": "Far", "transform": {"position": [-2.25, -0.1, 8], "scale": [1.5, 0.2, 2]}})");
}

class StandingGuardCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    world.SetSceneLoader([this](World& into, std::string_view name, std::vector<GameObject*>& roots, std::string* why) {
      auto it = scenes.find(std::string(name));
      if (it == scenes.end()) return SceneFiles::LoadScene(into, name, roots, why);
      return SceneFiles::LoadSceneText(into, SceneFileName(name), it->second, roots, why);
    });
  }
  std::vector<std::string> Check(const Json& level, const std::string& scene = "Fixture") {
    scenes[scene] = level.dump();
    std::vector<std::string> lines;
    for (const LevelProblem& p : CheckScene(world, scene, true)) lines.push_back(p.Line());
    return lines;
  }

  TempDataFolder data;
  World world;
  std::map<std::string, std::string> scenes;
};

TEST_F(StandingGuardCheck, AGuardWatchingTheOnlyCorridorIsNamed) {
  EXPECT_THAT(Check(Corridor()), ::testing::ElementsAre(kBlocked));
  // A speed with nowhere to go keeps the guard at its post just the same.
  Json level = Corridor();
  GuardFields(level) = Json::parse(R"({"MoveSpeed": 1, "Path": ["Posts/P0"]})");
  EXPECT_THAT(Check(level), ::testing::ElementsAre(kBlocked));
  // A door switch opens a way; it takes no guard down.
  level = Corridor();
  Add(level, R"({"prefab": "Prefabs/SwitchDoor", "transform": {"position": [-1.5, 0, -4]}})");
  EXPECT_THAT(Check(level), ::testing::ElementsAre(kBlocked));
}

struct WayBy {
  const char* name;
  void (*addIt)(Json& level);
};

const WayBy kWaysBy[] = {
    {"a side way out of its sight", AddSideWay},
    {"a patrol, passed by timing",
     [](Json& l) { GuardFields(l) = Json::parse(R"({"MoveSpeed": 1, "Path": ["Posts/P0", "Posts/P1"]})"); }},
    {"a guard that starts knocked out", [](Json& l) { GuardFields(l)["State"] = "Death"; }},
    {"a cell with the gun card",
     [](Json& l) { Add(l, R"({"prefab": "Prefabs/Prison", "transform": {"position": [0, 0, -6]}})"); }},
    {"a cell with the stealth card",
     [](Json& l) { Add(l, R"({"prefab": "Prefabs/PrisonStealth", "transform": {"position": [0, 0, -6]}})"); }},
    {"a cell with the smaller card",
     [](Json& l) { Add(l, R"({"prefab": "Prefabs/PrisonSmaller", "transform": {"position": [0, 0, -6]}})"); }},
    {"a uniform", [](Json& l) { Add(l, R"({"prefab": "Prefabs/Uniform", "transform": {"position": [0, 0, -6]}})"); }},
    {"an electric plate and its switch",
     [](Json& l) {
       Add(l, R"({"prefab": "Prefabs/ElecTrap", "name": "Plate", "transform": {"position": [0, 0, -2]}})");
       Add(l, R"({"prefab": "Prefabs/ElecSwitch", "transform": {"position": [1, 0, -6]},
                  "overrides": [{"path": "", "component": "ElecSwitch", "fields": {"Trap": "Plate/Live"}}]})");
     }},
};

TEST_F(StandingGuardCheck, AWayByTheGuardPasses) {
  for (const WayBy& way : kWaysBy) {
    Json level = Corridor();
    way.addIt(level);
    EXPECT_THAT(Check(level), ::testing::IsEmpty()) << way.name;
  }
}

TEST_F(StandingGuardCheck, ACardTheTableUnlocksByThisLevelIsAlreadyInHand) {
  // The table hands out the stealth card on level 4 and no card before it.
  EXPECT_THAT(Check(Corridor(), "Stage3"), ::testing::SizeIs(1));
  EXPECT_THAT(Check(Corridor(), "Stage4"), ::testing::IsEmpty());
  EXPECT_THAT(Check(Corridor(), "Stage9"), ::testing::IsEmpty());
}

TEST_F(StandingGuardCheck, AGuardLookingAwayOrBehindAWallShutsNothing) {
  Json away = Corridor();
  away["objects"][4]["transform"]["rotation"] = {0, 90, 0};
  EXPECT_THAT(Check(away), ::testing::IsEmpty());
  // The same wall the game's sight stops at, now between the guard and the corridor.
  Json walled = Corridor();
  Add(walled,
      R"({"prefab": "Prefabs/Wall", "name": "Screen", "transform": {"position": [1.8, 0.6, 0], "scale": [0.3, 1.2, 4]}})");
  EXPECT_THAT(Check(walled), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tiptoe::testing
