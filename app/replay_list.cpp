/*
 * Plays the listed replays one after another in this process. The list is read and checked whole
 * before the first run, so one missing file stops everything before a world is made. Each run
 * merges its replay into the options, points the data path at a new folder, forgets the last run,
 * then builds a world, opens the scene and enters the run loop. An outcome that blames the game
 * rather than the replay ends the list early, as a quit signal does.
 */
#include "app/replay_list.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "app/quit_signal.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_session.h"
#include "app/replay_options.h"
#include "app/run_loop.h"
#include "app/setup/fresh_start.h"
#include "app/setup/lasting_services.h"
#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "game/config/game_config.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/desktop_store.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

// How one run of the list ended.
enum class RunEnd { asExpected, failed, gameUnusable };

// Plays `file` as `tiptoe --replay file` (with the list's other options) would in a new process.
RunEnd PlayListed(const Options& listOptions, const fs::path& file, const fs::path& shots, std::string* error) {
  Replay replay;
  if (!LoadReplay(file.string(), replay, error)) return RunEnd::failed;
  // A run that reads the generator must start it where a process of its own would; the replay says where.
  if (!replay.seed) {
    *error = "a replay in a list needs a \"seed\"";
    return RunEnd::failed;
  }
  // Merged into a copy: a seed taken from one replay would otherwise count as already given, and
  // the next replay with another seed would be refused.
  Options o = listOptions;
  o.replay = file.string();
  if (!MergeReplay(o, replay, error)) return RunEnd::failed;
  if (!shots.empty()) o.screenshot = (shots / (file.stem().string() + ".png")).string();

  // Declared before the world, which saves into it when it quits.
  std::optional<TemporaryFolder> data = TemporaryFolder::Make("tiptoe-replay", error);
  if (!data) return RunEnd::gameUnusable;
  Application::SetPersistentDataPath(data->path());
  // Comes after the new data path is set, because the records are read again from there. The seed
  // is present: a replay without one was refused above, and MergeReplay copied it into o.
  ForgetPreviousRun(*o.seed);
  // The screen size outlives worlds; a headless run keeps the reference size unless one is asked for.
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  if (o.headless && (o.sizeGiven || replay.width)) Screen::SetSize(o.width, o.height);

  World world;
  if (!PrepareWorld(world, error)) return RunEnd::gameUnusable;
  // Unusable tables would fail every replay alike, so this ends the list instead of failing one
  // run.
  if (!GameConfig::Instance().problems().empty()) {
    *error = "the data tables in " + (Application::resourcesPath() / "Data").string() +
             " cannot be used (the build writes them from Excels/config.xlsx)";
    return RunEnd::gameUnusable;
  }
  std::string first = o.scene;
  if (first.empty()) {
    if (SceneManager::BuildList().empty()) {
      *error = "the build list is empty";
      return RunEnd::gameUnusable;
    }
    first = SceneManager::BuildList().front();
  }
  // Must follow ForgetPreviousRun, which resets SDKManager, and comes before the first scene
  // opens. A setting that does not parse falls back to instant ads here and to an approving store
  // below.
  SDKManager::Install(std::make_unique<DesktopAdNetwork>(ParseAdFill(AdsFor(o)).value_or(AdFill::instant)));
  world.GetSystem<StoreSettings>().answer = ParseStoreAnswer(StoreFor(o)).value_or(StoreAnswer::approve);
  if (!OpenFirstScene(world, first, error)) {
    *error = "cannot open scene " + first + ": " + *error;
    return RunEnd::failed;
  }
  Replay header;
  header.scene = first;
  header.seed = o.seed;
  // Headless, the screen may have kept the reference size, so the size is read back from it.
  header.width = o.headless ? Screen::width() : o.width;
  header.height = o.headless ? Screen::height() : o.height;
  // Moves the replay away, so its own fields have to be read before this point.
  ReplaySession session(world, std::move(replay), o.replay, "", header);
  if (o.frames) session.KeepRunningAfterEnd();
  const int status = RunGame(world, o, &session);
  world.Quit();
  return status == 0 ? RunEnd::asExpected : RunEnd::failed;
}

}  // namespace

std::optional<std::vector<fs::path>> ReadReplayList(const fs::path& list, std::string* error) {
  std::ifstream in(list);
  if (!in) {
    *error = "--replay-list: cannot read " + list.string();
    return std::nullopt;
  }
  std::vector<fs::path> files;
  std::string line;
  // Counts blank and comment lines too, so that a message gives the line an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Trailing blanks and a carriage return are gone by now, so a line of spaces counts as blank;
    // leading spaces stay part of the name.
    if (line.empty() || line.front() == '#') continue;
    // With the list levels/all.txt, the line a.json becomes levels/a.json.
    fs::path file = fs::path(line).is_absolute() ? fs::path(line) : list.parent_path() / line;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      *error = "--replay-list: " + list.string() + ":" + std::to_string(number) + ": no replay file " + file.string();
      return std::nullopt;
    }
    files.push_back(std::move(file));
  }
  // An empty list is an error, or it would pass as 0 of 0.
  if (files.empty()) {
    *error = "--replay-list: " + list.string() + " names no replay file";
    return std::nullopt;
  }
  return files;
}

int RunReplayList(const Options& options, std::FILE* out) {
  std::string error;
  auto files = ReadReplayList(options.replayList, &error);
  if (!files) {
    std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
    return 2;
  }
  fs::path shots;
  if (!options.screenshot.empty()) {
    shots = options.screenshot;
    std::error_code ec;
    fs::create_directories(shots, ec);
    if (ec || !fs::is_directory(shots)) {
      std::fprintf(stderr, "tiptoe: --screenshot with --replay-list expects a folder it can use, got '%s'\n",
                   options.screenshot.c_str());
      return 2;
    }
  }
  std::vector<std::string> failed;
  size_t played = 0;
  for (const fs::path& file : *files) {
    // Stopping here leaves played below the list's size, so the status is 1 even when no replay
    // failed.
    if (QuitSignalled()) {
      LogQuitSignal();
      break;
    }
    error.clear();
    const RunEnd end = PlayListed(options, file, shots, &error);
    ++played;
    if (end != RunEnd::asExpected) {
      failed.push_back(file.string());
      if (!error.empty()) std::fprintf(stderr, "tiptoe: replay %s: %s\n", file.string().c_str(), error.c_str());
    }
    if (end == RunEnd::gameUnusable) break;
  }
  // The records of the last run would otherwise be read from a folder that is gone.
  ForgetPreviousRun(0);
  // Measured against the whole list: with 5 files, 3 played and 1 of them failed, this prints 2 of
  // 5.
  std::fprintf(out, "tiptoe: replay list %s: %zu of %zu as expected\n", options.replayList.c_str(),
               played - failed.size(), files->size());
  for (const std::string& name : failed) std::fprintf(stderr, "tiptoe: not as expected: %s\n", name.c_str());
  return failed.empty() && played == files->size() ? 0 : 1;
}

}  // namespace tiptoe
