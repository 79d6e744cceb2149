#pragma once
// tiptoe --generate --seed N [--mechanisms LIST] [--budget S] [--drafts N] [--out FILE]: a new level drafted
// from the prefabs, written to FILE (default StageN.json, N the level after the build list's last)
// with its winning replay beside it (FILE with .replay.json in place of .json).
#include <cstdio>

#include "app/options.h"

namespace tiptoe {

int RunGenerate(const Options& options, std::FILE* out);

}  // namespace tiptoe
