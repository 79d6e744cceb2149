#pragma once
// --replay-list FILE: many replays in one process, each played as its own `tiptoe --replay` run
// would play it. Starting the game (and, windowed, the virtual display around it) costs more than
// a short replay, so the test suite plays the replays of a level, or the screenshot runs of many
// levels, in one process. Each run starts afresh: a new world, a new temporary data folder, the
// process-wide records forgotten (app/setup/fresh_start.h) and the random generator at the
// replay's seed; windowed, each run opens its own window. Each replay's verdict is printed with
// its name, as a single run prints it, then a summary naming those that failed.
//
// The list file names one replay file a line; a relative path is taken from the list file's
// folder, and blank lines and lines starting with '#' are skipped. With --screenshot DIR each
// run's last frame is written to DIR/<replay file name without .json>.png.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace tiptoe {

// The replay files `list` names, or nothing with the file and line of the problem in `error`.
std::optional<std::vector<std::filesystem::path>> ReadReplayList(const std::filesystem::path& list, std::string* error);

// Plays every replay of options.replayList; the process status: 0 when each reached the ends it
// expects, 1 when one did not, 2 when the list cannot be used. Verdicts go to `out` (and stderr).
int RunReplayList(const Options& options, std::FILE* out);

}  // namespace tiptoe
