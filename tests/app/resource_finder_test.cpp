/*
 * Builds small folder trees and checks which resource folder FindResources picks for an
 * executable's path, or what its error says. Resources() makes a place valid and Search()
 * describes the run. A folder from the environment wins, an installed executable gets the data
 * folder next to its own, and one inside the build tree gets the checkout's. The executables are
 * never created, as only their paths matter.
 */
#include "app/resource_finder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tiptoe {
namespace {

// A folder tree for one case: prefixes with or without resources, a build tree, a checkout.
class ResourceFinder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("resource_finder_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run cut short skips TearDown, and folders it left could pass for places that hold
    // resources.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // The build list under Scenes is what makes a folder count as resources.
  std::filesystem::path Resources(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Scenes");
    std::ofstream(folder / "Scenes" / "BuildList.json") << "[\"Loading\"]";
    return folder;
  }
  // installedData is relative to the executable's folder: usr/bin/tiptoe leads to
  // usr/share/tiptoe.
  ResourceSearch Search(const std::filesystem::path& executable) {
    ResourceSearch s;
    s.executable = executable;
    s.installedData = "../share/tiptoe";
    s.buildTree = root / "build";
    s.sourceResources = root / "checkout" / "Resources";
    return s;
  }

  std::filesystem::path root;
};

TEST_F(ResourceFinder, EachPlaceIsTakenOnlyWhenTheOnesBeforeItHoldNothing) {
  Resources(root / "checkout" / "Resources");
  Resources(root / "usr" / "share" / "tiptoe");
  Resources(root / "moved" / "share" / "tiptoe");
  Resources(root / "env");
  std::filesystem::create_directories(root / "build" / "app" / "share" / "tiptoe");  // empty: no build list
  struct Case {
    std::filesystem::path executable;
    std::string environment;
    std::filesystem::path expected;
  } cases[] = {
      {root / "usr" / "bin" / "tiptoe", "", root / "usr" / "share" / "tiptoe"},
      {root / "moved" / "bin" / "tiptoe", "", root / "moved" / "share" / "tiptoe"},  // a relocated install
      {root / "build" / "app" / "tiptoe", "", root / "checkout" / "Resources"},      // a developer's build
      {root / "usr" / "bin" / "tiptoe", (root / "env").string(), root / "env"},      // the environment wins
  };
  for (const Case& c : cases) {
    ResourceSearch search = Search(c.executable);
    search.environment = c.environment;
    std::string error;
    auto found = FindResources(search, &error);
    ASSERT_TRUE(found) << c.executable << ": " << error;
    // Paths compare by their text, so the result must come back normalised:
    // usr/bin/../share/tiptoe would not equal usr/share/tiptoe.
    EXPECT_EQ(*found, c.expected) << c.executable;
  }
}

TEST_F(ResourceFinder, ACopiedGameNeverReadsTheCheckoutAndSaysWhereItLooked) {
  Resources(root / "checkout" / "Resources");
  // Outside the build tree, even one whose name starts the same ("build-copy").
  for (const std::filesystem::path& exe : {root / "elsewhere" / "bin" / "tiptoe", root / "build-copy" / "tiptoe"}) {
    std::string error;
    EXPECT_FALSE(FindResources(Search(exe), &error)) << exe;
    EXPECT_NE(error.find((exe.parent_path().parent_path() / "share" / "tiptoe").string()), std::string::npos) << error;
    // The search has to be case-sensitive: root carries this test's name, which contains
    // "Checkout", and is part of the paths in the message.
    EXPECT_EQ(error.find("checkout"), std::string::npos) << error;
    EXPECT_NE(error.find("--resources"), std::string::npos) << error;
  }
}

// The installed folder is valid for this executable, so a silent fallback would succeed and fail
// the test.
TEST_F(ResourceFinder, AnEnvironmentFolderWithoutResourcesIsAnErrorNotAFallback) {
  Resources(root / "usr" / "share" / "tiptoe");
  ResourceSearch search = Search(root / "usr" / "bin" / "tiptoe");
  search.environment = (root / "typo").string();
  std::string error;
  EXPECT_FALSE(FindResources(search, &error));
  EXPECT_NE(error.find("TIPTOE_RESOURCES"), std::string::npos) << error;
  EXPECT_NE(error.find((root / "typo").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace tiptoe
