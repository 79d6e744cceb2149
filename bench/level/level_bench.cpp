// One headless frame of the busiest shipped level while it is played: every guard patrolling and
// looking, every vision sector cast, the relays and the physics, loaded from the real resources.
// The busiest level is the one of the build list with the most guards (then the most objects);
// its name is the benchmark's label. The spy stands at its start; should a guard catch it, the
// level is loaded and started again outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"

namespace tiptoe {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void UseProjectFolders() {
  const std::string data = (std::filesystem::temp_directory_path() / "tiptoe-level-bench").string();
  Application::SetPersistentDataPath(data);
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
}

// A prepared world holding `scene`, or none with the reason printed.
std::unique_ptr<World> Open(const std::string& scene) {
  auto world = std::make_unique<World>();
  std::string error;
  if (!PrepareWorld(*world, &error) || !world->LoadSceneNow(scene, &error)) {
    std::fprintf(stderr, "level_bench: %s: %s\n", scene.c_str(), error.c_str());
    return nullptr;
  }
  return world;
}

std::string BusiestLevel() {
  std::string best;
  size_t bestGuards = 0, bestObjects = 0;
  const std::vector<std::string> scenes = [] {
    World probe;
    std::string error;
    if (!PrepareWorld(probe, &error)) return std::vector<std::string>{};
    return SceneManager::BuildList();
  }();
  for (size_t i = 1; i < scenes.size(); ++i) {
    auto world = Open(scenes[i]);
    if (!world) continue;
    const size_t guards = world->FindObjectsOfType<Police>().size(), objects = world->objects().size();
    if (best.empty() || guards > bestGuards || (guards == bestGuards && objects > bestObjects))
      best = scenes[i], bestGuards = guards, bestObjects = objects;
  }
  return best;
}

// Past Play and the first stick touch, with the opening camera move under way.
bool StartPlaying(World& world) {
  world.Tick(kFrame);
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return false;
  manager->SetState(GameState::Start);
  world.Tick(kFrame);
  manager->SetState(GameState::Running);
  for (int i = 0; i < 10; ++i) world.Tick(kFrame);
  return manager->gameState == GameState::Running;
}

void BM_FrameOfBusiestLevel(benchmark::State& state) {
  UseProjectFolders();
  const std::string scene = BusiestLevel();
  std::unique_ptr<World> world = scene.empty() ? nullptr : Open(scene);
  if (!world || !StartPlaying(*world)) {
    state.SkipWithError("no level of the build list can be loaded and played");
    return;
  }
  state.SetLabel(scene + ", " + std::to_string(world->FindObjectsOfType<Police>().size()) + " guards");
  int64_t restarts = 0;
  for (auto _ : state) {
    world->Tick(kFrame);
    if (MyGameManager::Instance()->gameState != GameState::Running) {
      state.PauseTiming();
      world.reset();
      world = Open(scene);
      if (!world || !StartPlaying(*world)) {
        state.SkipWithError("the level could not be started again");
        break;
      }
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FrameOfBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
