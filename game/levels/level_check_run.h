#pragma once
// `tiptoe --check`: every scene of the build list (or the one asked for) loaded headless into a
// fresh world and checked, each problem printed as one line, then one summary line.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tiptoe {

class World;

// Makes a new world able to load scenes (component classes, loaders, the build list). False, with
// the reason, when it cannot.
using WorldPreparer = std::function<bool(World& world, std::string* error)>;

struct LevelCheckTotals {
  int scenes = 0;
  int failedScenes = 0;
  int problems = 0;        // in the scenes
  int sharedProblems = 0;  // in the data tables and the prefabs
  bool passed() const { return problems == 0 && sharedProblems == 0; }
};

// Checks the data tables and every prefab, then `scenes` one after another, each in its own world
// so that nothing of one scene reaches the next. Problems go to `out`, one a line, followed by the
// summary line.
LevelCheckTotals RunLevelCheck(const std::vector<std::string>& scenes, const std::vector<std::string>& buildList,
                               const WorldPreparer& prepare, std::FILE* out);

}  // namespace tiptoe
