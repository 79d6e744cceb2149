#pragma once
// A World built in code and stepped frame by frame at the headless rate, for tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe::testing {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  // Steps until at least `seconds` of game time have passed.
  void StepSeconds(float seconds) {
    const float end = world.time() + seconds - 1e-4f;
    while (world.time() < end) world.Tick(kFrame);
  }

  World world;
};

// A fresh, empty data folder for the duration of a test.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
    previous_ = Application::persistentDataPath();
    Application::SetPersistentDataPath(path_);
  }
  ~TempDataFolder() {
    Application::SetPersistentDataPath(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};

}  // namespace tiptoe::testing
