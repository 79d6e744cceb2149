#pragma once
// tiptoe --solve SCENE and tiptoe --check --solve: the level solver on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"

namespace tiptoe {

// The search effort --budget S buys: S seconds at the simulation's speed on one core in a
// release build. The search counts frames, not seconds, so that it finds the same plan on a slow
// machine or in a debug build, only later.
inline constexpr int64_t kSearchFramesPerBudgetSecond = 15'000;
inline constexpr int kDefaultBudgetSeconds = 60;
int64_t SearchFrames(const Options& options);

// Solves options.solveScene, writes the winning replay to --out (default SCENE.replay.json) and
// prints the figures as one JSON line on `out`. Exit status 0 when won; 1, with what the search
// reached, when not.
int RunSolve(const Options& options, std::FILE* out);

// Solves each level of `scenes`; prints a line for each that has no win. True when all are won.
bool SolveLevels(const std::vector<std::string>& scenes, const std::vector<std::string>& buildList,
                 const Options& options, std::FILE* out);

}  // namespace tiptoe
