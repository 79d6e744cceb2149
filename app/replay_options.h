#pragma once
// What a replay file brings to the command line: its scene, seed and window size.
#include <string>

#include "app/options.h"
#include "app/replay/replay_file.h"

namespace tiptoe {

// Takes the replay's scene, seed and size into `o`. The command line may repeat the scene and the
// seed but not contradict them (false, with the reason); a size given on it wins.
bool MergeReplay(Options& o, const Replay& r, std::string* error);

}  // namespace tiptoe
