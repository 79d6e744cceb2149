// Whole windowed frames of the shipped game, loaded from the real resources: the busiest level
// while it is played (Stage12: both guards patrolling with their vision cones, the prison, the
// relays, the HUD) and a level's title screen before Play, at the phone's half size 540 x 960 and
// at the full 1080 x 1920 the screens are laid out for. Each iteration is what the game's loop does
// per frame: input, one 1/60 s tick, the scene and UI passes and the swap. Should a guard catch the
// spy, the level is started again outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/front_end.h"
#include "game/flow/my_game_manager.h"

namespace tiptoe {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  std::unique_ptr<World> world;
  std::unique_ptr<FrontEnd> frontEnd;
};

// One frame as the game's loop runs it.
void PlayFrame(Game& game) {
  game.frontEnd->PumpEvents();
  game.world->Tick(kFrame);
  game.frontEnd->Render();
  game.frontEnd->Present();
}

// A timed frame, kept out of line so that an instruction count measures exactly these:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrame*'.
[[gnu::noinline]] void TimedFrame(Game& game) { PlayFrame(game); }

// The scene open in a hidden window of the given size, played when `play`; empty with the reason
// in `error` otherwise.
Game Open(const std::string& scene, bool play, int width, int height, std::string& error) {
  Application::SetPersistentDataPath((std::filesystem::temp_directory_path() / "tiptoe-render-bench").string());
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
  Game game;
  game.world = std::make_unique<World>();
  World& world = *game.world;
  if (!PrepareWorld(world, &error) || !world.LoadSceneNow(scene, &error)) return {};
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.audio = false;
  game.frontEnd = CreateWindowedFrontEnd(world, options, &error);
  if (!game.frontEnd) return {};
  world.Tick(kFrame);
  if (play) {
    MyGameManager* manager = MyGameManager::Instance();
    if (!manager) {
      error = scene + " has no game manager";
      return {};
    }
    manager->SetState(GameState::Start);
    world.Tick(kFrame);
    manager->SetState(GameState::Running);
  }
  // Past the camera's glide and the screens' fades: the steady view a player sees, drawn as the
  // game draws it (the renderer's caches and the driver's compiled shaders are warm).
  for (int i = 0; i < 90; ++i) PlayFrame(game);
  return game;
}

void RunFrames(benchmark::State& state, const std::string& scene, bool play) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string error;
  // The desktop stand-ins log every phone call they cannot deliver; that is no news here.
  Log::StartCapture();
  Game game = Open(scene, play, width, height, error);
  if (!game.world) {
    state.SkipWithError((scene + ": " + error).c_str());
    return;
  }
  state.SetLabel(scene + (play ? " played" : " title screen"));
  int64_t restarts = 0;
  for (auto _ : state) {
    TimedFrame(game);
    if (play && MyGameManager::Instance()->gameState != GameState::Running) {
      state.PauseTiming();
      game = {};
      game = Open(scene, play, width, height, error);
      if (!game.world) {
        state.SkipWithError((scene + " could not be started again: " + error).c_str());
        break;
      }
      ++restarts;
      state.ResumeTiming();
    }
  }
  Log::StopCapture();
  state.counters["drawCalls"] = game.frontEnd ? game.frontEnd->lastDrawCalls() : 0;
  state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_BusiestLevelFrame(benchmark::State& state) { RunFrames(state, "Stage12", true); }
BENCHMARK(BM_BusiestLevelFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_TitleScreenFrame(benchmark::State& state) { RunFrames(state, "Stage1", false); }
BENCHMARK(BM_TitleScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe
