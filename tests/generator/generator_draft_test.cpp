// The level generator's drafts, before any search: the mechanism lists it reads, and the traps it
// lays. Every draft must pass the level check, each grate or trapdoor must lie on a guard's walk and
// each piston strike across one, and each plate must stand clear of the walls and of the guards'
// walks (a guard steps on trapdoor and piston plates too), so that only the spy fires it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/generator/level_composer.h"
#include "app/generator/level_generator.h"
#include "app/generator/resources_copy.h"
#include "app/generator/trap_parts.h"
#include "app/setup/registration.h"
#include "app/solver/search_random.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/levels/level_check.h"
#include "game/mechanisms/trap_switch.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

TEST(GeneratorMechanisms, ListsAreReadAndBadOnesRefusedWithTheReason) {
  std::string error;
  const auto all = ParseMechanisms("guards,keys,gifts,uniforms,grates,trapdoors,pistons", &error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->guards && all->keys && all->gifts && all->uniforms);
  EXPECT_EQ(all->TrapsOnGuards(), 3);
  const auto one = ParseMechanisms("guards,trapdoors", &error);
  ASSERT_TRUE(one) << error;
  EXPECT_TRUE(one->trapdoors && !one->grates && !one->pistons && !one->keys);
  const std::string names = std::string("--mechanisms expects a comma list of ") + kMechanismNames;
  const std::pair<const char*, std::string> bad[] = {
      {"", names + ", got nothing"},
      {"guards,lasers", names + ", got 'lasers'"},
      {"guards,,keys", names + ", got ''"},
      {"keys,grates",
       "--mechanisms: grates, trapdoors and pistons are laid on a guard's path, so the list needs guards too, got "
       "'keys,grates'"},
  };
  for (const auto& [list, reason] : bad) {
    error.clear();
    EXPECT_FALSE(ParseMechanisms(list, &error)) << list;
    EXPECT_EQ(error, reason) << list;
  }
}

struct Point {
  double x = 0, z = 0;
};

Point At(const Json& object) {
  const Json& p = object.at("transform").at("position");
  return {p[0].get<double>(), p[2].get<double>()};
}

double ToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dz = b.z - a.z, length = dx * dx + dz * dz;
  const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

// Each guard's walk as the legs it walks: from its post along its path, and back to the post on a
// loop.
std::vector<std::pair<Point, Point>> GuardLegs(const Json& level) {
  std::map<std::string, Point> marks;
  for (const Json& object : level.at("objects"))
    if (object.contains("children") && object.contains("name"))
      for (const Json& child : object.at("children"))
        if (child.contains("transform"))
          marks[object.at("name").get<std::string>() + "/" + child.at("name").get<std::string>()] = At(child);
  std::vector<std::pair<Point, Point>> legs;
  for (const Json& object : level.at("objects")) {
    if (object.value("prefab", "") != "Prefabs/Guard") continue;
    const Json& fields = object.at("overrides").at(0).at("fields");
    std::vector<Point> walk = {At(object)};
    for (const Json& mark : fields.at("Path")) walk.push_back(marks.at(mark.get<std::string>()));
    if (fields.at("MoveMode") == "Cycle") walk.push_back(walk.front());
    for (size_t i = 1; i < walk.size(); ++i) legs.push_back({walk[i - 1], walk[i]});
  }
  return legs;
}

double ToWalks(Point p, const std::vector<std::pair<Point, Point>>& legs) {
  double nearest = 1e9;
  for (const auto& [a, b] : legs) nearest = std::min(nearest, ToSegment(p, a, b));
  return nearest;
}

// Whether a wall piece of the floor plan covers `p`, widened by `margin`.
bool InWall(Point p, const Json& level, double margin) {
  for (const Json& object : level.at("objects"))
    if (object.value("name", "") == "Level")
      for (const Json& part : object.at("children"))
        if (part.value("name", "") == "Wall")
          for (const Json& wall : part.at("children")) {
            const Point c = At(wall);
            const Json& scale = wall.at("transform").at("scale");
            if (std::fabs(p.x - c.x) < scale[0].get<double>() / 2 + margin &&
                std::fabs(p.z - c.z) < scale[2].get<double>() / 2 + margin)
              return true;
          }
  return false;
}

class GeneratorDrafts : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
    std::string error;
    ASSERT_TRUE(resources_.Make(&error)) << error;
  }
  // Loads `level` as the scene "Stage9001" into `world`: the level check's lines against it.
  std::vector<LevelProblem> Load(const Json& level, World& world) {
    std::ofstream(resources_.Scene("Stage9001")) << LevelText(level);
    Log::Muted quiet;
    std::string error;
    if (!PrepareWorld(world, &error)) return {{"", "", error}};
    return CheckScene(world, "Stage9001", true);
  }

  ResourcesCopy resources_;
};

TEST_F(GeneratorDrafts, EveryTrapIsWiredOnAGuardsWalkWithAPlateOnlyTheSpyReaches) {
  // Each trap alone lands on either guard; all together, with every pickup, crowd the plates.
  const char* lists[] = {"guards,grates", "guards,trapdoors", "guards,pistons",
                         "guards,keys,gifts,uniforms,grates,trapdoors,pistons"};
  for (const char* list : lists) {
    std::string error;
    const Mechanisms m = *ParseMechanisms(list, &error);
    SearchRandom random(7);
    for (int draft = 0; draft < 4; ++draft) {
      const Json level = ComposeLevel(m, random);
      const std::string where = std::string(list) + ", draft " + std::to_string(draft) + ":\n" + LevelText(level);
      World world;
      const std::vector<LevelProblem> problems = Load(level, world);
      EXPECT_TRUE(problems.empty()) << problems.front().Line() << "\n" << where;
      EXPECT_EQ(PlatesOf(level), m.TrapsOnGuards()) << where;
      EXPECT_EQ(static_cast<int>(world.FindObjectsOfType<TrapSwitch>().size()), m.TrapsOnGuards()) << where;
      const auto legs = GuardLegs(level);
      for (const Json& object : level.at("objects")) {
        const std::string prefab = object.value("prefab", "");
        Point plate;
        if (prefab == "Prefabs/ElecTrap" || prefab == "Prefabs/DropTrap") {
          EXPECT_LT(ToWalks(At(object), legs), 0.1) << prefab << " lies off every guard's walk\n" << where;
          continue;
        }
        if (prefab == "Prefabs/ElecSwitch" || prefab == "Prefabs/DropSwitch") {
          plate = At(object);
        } else if (prefab == "Prefabs/Piston") {
          // It pushes along its own x axis, turned by its yaw; the block's face sweeps 0.2 to 1.8 m
          // out.
          const Point at = At(object);
          const double yaw = object.at("transform").at("rotation")[1].get<double>() * M_PI / 180;
          const double c = std::cos(yaw), s = std::sin(yaw);
          bool struck = false;
          for (double reach = 0.2; reach <= 1.8; reach += 0.05)
            struck = struck || ToWalks({at.x + reach * c, at.z - reach * s}, legs) < 0.3;
          EXPECT_TRUE(struck) << "the piston strikes no guard's walk\n" << where;
          const Json& local = object.at("overrides").at(1).at("transform").at("position");
          const double lx = local[0].get<double>(), lz = local[2].get<double>();
          plate = {at.x + lx * c + lz * s, at.z - lx * s + lz * c};
        } else {
          continue;
        }
        EXPECT_LT(std::fabs(plate.x), 3.5) << where;
        EXPECT_LT(std::fabs(plate.z), 6.5) << where;
        EXPECT_FALSE(InWall(plate, level, 0.5)) << prefab << " plate in a wall\n" << where;
        EXPECT_GT(ToWalks(plate, legs), 1.0) << prefab << " plate on a guard's walk\n" << where;
      }
    }
  }
}

// The check that a trap matters plays the winning plan again with the plates off: none may fire.
TEST_F(GeneratorDrafts, PlatesSwitchedOffLeaveNoSwitchInTheLevel) {
  std::string error;
  SearchRandom random(3);
  const Json level = ComposeLevel(*ParseMechanisms("guards,grates,trapdoors,pistons", &error), random);
  World plugged, unplugged;
  Load(level, plugged);
  ASSERT_EQ(plugged.FindObjectsOfType<TrapSwitch>().size(), 3u);
  Load(WithoutPlates(level), unplugged);
  EXPECT_TRUE(unplugged.FindObjectsOfType<TrapSwitch>().empty());
}

TEST_F(GeneratorDrafts, TheSameSeedComposesTheSameLevel) {
  std::string error;
  const Mechanisms m = *ParseMechanisms("guards,keys,grates,pistons", &error);
  SearchRandom first(11), again(11), other(12);
  const std::string level = LevelText(ComposeLevel(m, first));
  EXPECT_EQ(level, LevelText(ComposeLevel(m, again)));
  EXPECT_NE(level, LevelText(ComposeLevel(m, other)));
}

}  // namespace
}  // namespace tiptoe
