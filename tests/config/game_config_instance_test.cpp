// The process-wide registry: built and loaded by the first Instance() call only. This program
// holds the one test that touches it, so the first call is this test's.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/config/game_config.h"
#include "tests/config/sample_workbook.h"
#include "tests/config/test_support.h"
#include "tools/import/import_driver.h"

namespace tiptoe {
namespace {

TEST(GameConfigInstance, LoadsTheRegistryAndEachTableOnce) {
  test::TempDir resources;
  const auto workbook = test::WriteXlsx(resources, "config.xlsx", test::SampleWorkbook());
  std::string error;
  ASSERT_TRUE(ImportWorkbook(workbook, resources.path() / "Data", &error)) << error;
  const auto previous = Application::resourcesPath();
  Application::SetResourcesPath(resources.path());

  GameConfig& first = GameConfig::Instance();
  const LevelsConfig* levels = first.GetConfig<LevelsConfig>();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(first.GetConfig<ItemsConfig>(), nullptr);

  // With the assets gone, a second call still has every table: nothing is read again.
  std::filesystem::remove_all(resources.path() / "Data");
  Log::StartCapture();
  GameConfig& second = GameConfig::Instance();
  EXPECT_TRUE(Log::StopCapture().empty());
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.GetConfig<LevelsConfig>(), levels);
  EXPECT_EQ(second.GetConfig<LevelsConfig>()->GetLevelData(1).level, 1);
  Application::SetResourcesPath(previous);
}

}  // namespace
}  // namespace tiptoe
