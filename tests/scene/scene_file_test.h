#pragma once
// Test base for scene files: a World with one object already in it, the fixture resources
// (tests/scene/fixtures/Resources), and helpers that load scene texts and check that a refused file
// left the World as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/scene/scene_files.h"
#include "tests/scene/test_components.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

inline std::filesystem::path FixtureResources() { return std::filesystem::path(TIPTOE_DATA_FIXTURES) / "Resources"; }

// Points the resources at a folder for the life of the object.
class ResourcesAt {
 public:
  explicit ResourcesAt(const std::filesystem::path& folder) : previous_(Application::resourcesPath()) {
    Application::SetResourcesPath(folder);
  }
  ~ResourcesAt() { Application::SetResourcesPath(previous_); }
  ResourcesAt(const ResourcesAt&) = delete;
  ResourcesAt& operator=(const ResourcesAt&) = delete;

 private:
  std::filesystem::path previous_;
};

// A scratch resource folder that tests write files into.
class ScratchResources {
 public:
  ScratchResources() : folder_(std::filesystem::temp_directory_path() / ("tiptoe-data-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~ScratchResources() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ScratchResources(const ScratchResources&) = delete;
  ScratchResources& operator=(const ScratchResources&) = delete;
  // Writes Resources/<name>.json.
  void Write(const std::string& name, const std::string& text) const {
    auto file = folder_ / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

class SceneFileTest : public SceneFixture {
 protected:
  SceneFileTest() : resources_(FixtureResources()) {
    RegisterTestTypes();
    existing_ = world.CreateGameObject("Existing");
    existing_->AddComponent<Probe>();
    Probe::Journal().clear();
  }

  // Loads `text` as the scene file "T.json"; the roots are not awake yet.
  std::vector<GameObject*> Load(const std::string& text) {
    std::vector<GameObject*> roots;
    std::string error;
    EXPECT_TRUE(SceneFiles::LoadSceneText(world, "T.json", text, roots, &error)) << error;
    return roots;
  }
  GameObject* LoadOne(const std::string& text) {
    auto roots = Load(text);
    return roots.empty() ? nullptr : roots.front();
  }

  // Loads `text`, expecting it to be refused; checks that nothing of it stayed and no hook ran,
  // and returns the error line.
  std::string Refused(const std::string& text) {
    const size_t before = world.objects().size();
    const auto rootsBefore = world.RootObjects();
    std::vector<GameObject*> roots;
    std::string error;
    EXPECT_FALSE(SceneFiles::LoadSceneText(world, "T.json", text, roots, &error));
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(Probe::Journal().empty()) << "hooks ran on a refused file";
    EXPECT_EQ(world.RootObjects(), rootsBefore);
    Step();  // destroyed objects leave the World at the end of the frame
    EXPECT_EQ(world.objects().size(), before) << "objects of a refused file stayed";
    Probe::Journal().clear();
    return error;
  }

  static std::string Scene(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }

  ResourcesAt resources_;
  GameObject* existing_ = nullptr;
};

}  // namespace tiptoe::testing
