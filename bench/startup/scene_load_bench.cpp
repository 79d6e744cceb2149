// The game's own part of the first frame, without a window: a fresh World prepared as the game
// prepares it (data tables, component classes, services), the first level read from the real
// resources and awoken, and the JSON parsing the scene reading spends most of its time in. The
// windowed start as a whole, with the GL driver's loading, is measured by measure_startup.py.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/json_document.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

void UseProjectFolders() {
  const std::string data = (std::filesystem::temp_directory_path() / "tiptoe-startup-bench").string();
  Application::SetPersistentDataPath(data);
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
}

void BM_PrepareWorld(benchmark::State& state) {
  UseProjectFolders();
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    std::string error;
    if (!PrepareWorld(*world, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();  // the World's destruction is no part of the start
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrepareWorld)->Unit(benchmark::kMillisecond);

// The first level of the build list, as the first frame reads it: into a prepared World that has
// read no prefab yet.
void BM_LoadFirstLevel(benchmark::State& state) {
  UseProjectFolders();
  std::string level;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    std::string error;
    if (!PrepareWorld(*world, &error) || SceneManager::BuildList().size() < 2) {
      state.SkipWithError(("cannot prepare a world: " + error).c_str());
      break;
    }
    level = SceneManager::BuildList()[1];
    state.ResumeTiming();
    if (!world->LoadSceneNow(level, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetLabel(level);
}
BENCHMARK(BM_LoadFirstLevel)->Unit(benchmark::kMillisecond);

// Every prefab file, parsed as a scene load parses it (duplicate keys refused).
void BM_ParsePrefabs(benchmark::State& state) {
  std::vector<std::string> texts;
  size_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TIPTOE_RESOURCES_DIR "/Prefabs")) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    auto text = ReadWholeFile(entry.path(), 64u << 20, &error);
    if (!text) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes += text->size();
    texts.push_back(std::move(*text));
  }
  for (auto _ : state)
    for (const std::string& text : texts) {
      std::string error;
      auto document = ParseJsonDocument(text, "prefab", &error);
      if (!document) {
        state.SkipWithError(error.c_str());
        return;
      }
      benchmark::DoNotOptimize(document);
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetLabel(std::to_string(texts.size()) + " files");
}
BENCHMARK(BM_ParsePrefabs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
