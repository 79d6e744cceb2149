// tiptoe: the game executable. Sets up paths, the log and the random seed from the command line,
// makes every component class known to scene files, opens the first scene and runs frames until
// the window closes or --frames have run, then quits through the normal quit path.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/setup/registration.h"
#include "app/run_loop.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

int main(int argc, char** argv) {
  using namespace tiptoe;
  std::string error;
  auto options = ParseOptions(argc, argv, &error);
  if (!options) {
    if (error.empty()) return 0;  // --help
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  if (!options->log.empty() && !Log::OpenFile(options->log, &error)) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  if (!options->dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options->dataDir, ec);
    if (ec || !std::filesystem::is_directory(options->dataDir)) {
      std::fprintf(stderr, "tiptoe: --data-dir: cannot use folder %s\n", options->dataDir.c_str());
      return 2;
    }
    Application::SetPersistentDataPath(options->dataDir);
  }
  if (!options->resources.empty()) Application::SetResourcesPath(options->resources);
  if (options->seed) Random::InitState(*options->seed);

  World world;
  if (!PrepareWorld(world, &error)) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 1;
  }
  std::string first = options->scene;
  if (first.empty()) {
    if (SceneManager::BuildList().empty()) {
      std::fprintf(stderr, "tiptoe: the build list is empty\n");
      return 1;
    }
    first = SceneManager::BuildList().front();
  }
  if (!world.LoadSceneNow(first, &error)) {
    std::fprintf(stderr, "tiptoe: cannot open scene %s: %s\n", first.c_str(), error.c_str());
    return 1;
  }
  int status = RunGame(world, *options);
  world.Quit();
  return status;
}
