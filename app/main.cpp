// tiptoe: the game executable. Sets up paths, the log and the random seed from the command line,
// makes every component class known to scene files, opens the first scene and runs frames until
// the window closes, a quit signal arrives or --frames have run, then quits through the normal
// quit path (which saves). --record and --replay wrap the run loop; --check only checks the data,
// the prefabs and the scenes, in a temporary data folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/generate_command.h"
#include "app/options.h"
#include "app/quit_signal.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_session.h"
#include "app/resource_finder.h"
#include "app/run_loop.h"
#include "app/setup/lasting_services.h"
#include "app/setup/registration.h"
#include "app/solve_command.h"
#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "game/config/game_config.h"
#include "game/levels/level_check_run.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/desktop_store.h"
#include "game/services/sdk_manager.h"

namespace {

// A replay brings its scene, seed and window size; the command line may repeat them but not
// contradict them.
bool MergeReplay(tiptoe::Options& o, const tiptoe::Replay& r, std::string* error) {
  if (!r.scene.empty()) {
    if (!o.scene.empty() && o.scene != r.scene) {
      *error = "--scene " + o.scene + " differs from the replay's scene " + r.scene;
      return false;
    }
    o.scene = r.scene;
  }
  if (r.seed) {
    if (o.seed && *o.seed != *r.seed) {
      *error = "--seed " + std::to_string(*o.seed) + " differs from the replay's seed " + std::to_string(*r.seed);
      return false;
    }
    o.seed = r.seed;
  }
  if (!o.sizeGiven && r.width && r.height) o.width = *r.width, o.height = *r.height;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tiptoe;
  std::string error, help;
  auto options = ParseOptions(argc, argv, &error, &help);
  if (!options) {
    if (error.empty()) {  // --help
      std::fputs(help.c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  if (options->version) {
    std::printf("tiptoe %s\n", TIPTOE_VERSION);
    return 0;
  }
  std::optional<Replay> replay;
  if (!options->replay.empty()) {
    replay.emplace();
    if (!LoadReplay(options->replay, *replay, &error) || !MergeReplay(*options, *replay, &error)) {
      std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
      return 2;
    }
  }
  if (!options->log.empty() && !Log::OpenFile(options->log, &error)) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  // A check loads every scene, and a scene's start-up writes settings (the first-start marker) and
  // may read or write the save: it runs in a folder of its own, never in the player's.
  std::optional<TemporaryFolder> checkData =
      options->check ? TemporaryFolder::Make("tiptoe-check", &error) : std::nullopt;
  if (options->check) {
    if (!checkData) {
      std::fprintf(stderr, "tiptoe: --check: %s\n", error.c_str());
      return 1;
    }
    Application::SetPersistentDataPath(checkData->path());
  } else if (!options->dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options->dataDir, ec);
    if (ec || !std::filesystem::is_directory(options->dataDir)) {
      std::fprintf(stderr, "tiptoe: --data-dir expects a folder it can use, got '%s'\n", options->dataDir.c_str());
      return 2;
    }
    Application::SetPersistentDataPath(options->dataDir);
  }
  if (!checkData)
    for (const std::string& name : RemoveStaleTemporaries(Application::persistentDataPath()))
      Log::Info("removed " + name + ", left behind by a write that never finished");
  if (options->resources.empty()) {
    auto found = FindResources(DefaultResourceSearch(argc > 0 ? argv[0] : nullptr), &error);
    if (!found) {
      std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
      return 2;
    }
    options->resources = found->string();
  }
  Application::SetResourcesPath(options->resources);
  // A recording must be able to say which seed it ran with.
  if (!options->seed && !options->record.empty())
    options->seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (options->seed) Random::InitState(*options->seed);
  // Headless screens keep their reference size unless a size was asked for or replayed.
  if (options->headless && (options->sizeGiven || (replay && replay->width)))
    Screen::SetSize(options->width, options->height);
  InstallQuitSignals();

  World world;
  if (!PrepareWorld(world, &error)) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 1;
  }
  if (options->check) {
    // --check --solve Stage3 checks and solves that level alone, as --check --solve --scene Stage3 does.
    if (options->scene.empty()) options->scene = options->solveScene;
    std::vector<std::string> scenes =
        options->scene.empty() ? SceneManager::BuildList() : std::vector<std::string>{options->scene};
    if (scenes.empty()) {
      std::fprintf(stderr, "tiptoe: --check: the build list is empty\n");
      return 1;
    }
    const bool passed = RunLevelCheck(scenes, SceneManager::BuildList(), PrepareWorld, stdout).passed();
    // A level the check already fails is not worth a search.
    if (!passed || !options->solve) return passed ? 0 : 1;
    return SolveLevels(scenes, SceneManager::BuildList(), *options, stdout) ? 0 : 1;
  }
  // The game has no fallback numbers: without its tables a win would pay nothing and still be saved.
  // Each problem has been logged as an error line naming its file.
  if (!GameConfig::Instance().problems().empty()) {
    std::fprintf(stderr, "tiptoe: not starting: the data tables in %s cannot be used (the build writes them from %s)\n",
                 (Application::resourcesPath() / "Data").c_str(), "Excels/config.xlsx");
    return 1;
  }
  if (options->solve) return RunSolve(*options, stdout);
  if (options->generate) return RunGenerate(*options, stdout);
  std::string first = options->scene;
  if (first.empty()) {
    if (SceneManager::BuildList().empty()) {
      std::fprintf(stderr, "tiptoe: the build list is empty\n");
      return 1;
    }
    first = SceneManager::BuildList().front();
  }
  // The first scene starts the advert service by touching it, on the network asked for here.
  SDKManager::Install(std::make_unique<DesktopAdNetwork>(ParseAdFill(AdsFor(*options)).value_or(AdFill::instant)));
  world.GetSystem<StoreSettings>().answer = ParseStoreAnswer(StoreFor(*options)).value_or(StoreAnswer::approve);
  if (!OpenFirstScene(world, first, &error)) {
    std::fprintf(stderr, "tiptoe: cannot open scene %s: %s\n", first.c_str(), error.c_str());
    return 1;
  }
  std::unique_ptr<ReplaySession> session;
  if (replay || !options->record.empty()) {
    Replay header;
    header.scene = first;
    header.seed = options->seed;
    header.width = options->headless ? Screen::width() : options->width;
    header.height = options->headless ? Screen::height() : options->height;
    session = std::make_unique<ReplaySession>(world, std::move(replay), options->replay, options->record, header);
    // With --frames a replay plays on past the end it reaches: the screens after a level's end, and
    // the next level, are part of what it can prove (or show in a screenshot).
    if (options->frames) session->KeepRunningAfterEnd();
  }
  int status = RunGame(world, *options, session.get());
  world.Quit();
  return status;
}
