// Every level of the campaign from the second on asks for more than walking: no straight walk in
// any of eight directions, no L of two straight walks and no standing still wins it. The same
// plans the level generator refuses its drafts by, played on each shipped level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/generator/level_generator.h"
#include "app/solver/solver.h"
#include "engine/core/application.h"

namespace tiptoe {
namespace {

// The shipped resources, or the folder TIPTOE_RESOURCES names (a level designer's copy).
std::string Resources() {
  const char* chosen = std::getenv("TIPTOE_RESOURCES");
  return chosen && *chosen ? chosen : TIPTOE_RESOURCES_DIR;
}

std::vector<std::string> LevelsAfterTheFirst() {
  std::ifstream in(Resources() + "/Scenes/BuildList.json");
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> scenes;
  // Index 0 is the loading scene and level 1 teaches walking.
  if (list.is_array())
    for (size_t i = 2; i < list.size(); ++i)
      if (list[i].is_string()) scenes.push_back(list[i].get<std::string>());
  return scenes;
}

class TrivialWalk : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { Application::SetResourcesPath(Resources()); }
};

TEST_P(TrivialWalk, DoesNotWinTheLevel) {
  const std::vector<std::vector<ReplaySegment>> plans = TrivialPlans();
  ASSERT_FALSE(plans.empty());
  for (size_t i = 0; i < plans.size(); ++i) {
    PlanOutcome outcome = PlayPlan(GetParam(), 1, plans[i]);
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    std::string walk;
    for (const ReplaySegment& s : plans[i])
      if (s.stick)
        walk += "(" + std::to_string(s.stick->x) + ", " + std::to_string(s.stick->y) + ") for " +
                std::to_string(s.frames) + " frames; ";
    EXPECT_NE(outcome.end, "won") << GetParam() << " is won by " << (walk.empty() ? "standing still" : walk);
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, TrivialWalk, ::testing::ValuesIn(LevelsAfterTheFirst()),
                         [](const ::testing::TestParamInfo<std::string>& level) { return level.param; });

}  // namespace
}  // namespace tiptoe
