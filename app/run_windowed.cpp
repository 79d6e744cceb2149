#include "engine/core/log.h"
#include "app/run_loop.h"

namespace tiptoe {

// The windowed front end joins here once the renderer lands; until then a window-less run.
int RunWindowed(World& world, const Options& options) {
  Log::Info("This build has no window yet: running headless.");
  Options headless = options;
  headless.headless = true;
  if (!headless.frames) headless.frames = 600;
  return RunGame(world, headless);
}

}  // namespace tiptoe
