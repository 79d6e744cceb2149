#include "app/run_loop.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A run that asked for a window but cannot have one plays this many frames without it.
constexpr int64_t kWindowlessFrames = 600;

int RunHeadless(World& world, const Options& options) {
  if (!options.frames) {
    Log::Error("a headless run needs --frames N");
    return 2;
  }
  for (int64_t frame = 0; frame < *options.frames && !world.quitRequested(); ++frame) world.Tick(kHeadlessFrame);
  return 0;
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

int RunWithoutWindow(World& world, const Options& options, const std::string& why) {
  Log::Info("No window (" + why + "): running headless.");
  Options headless = options;
  headless.headless = true;
  if (!headless.frames) headless.frames = kWindowlessFrames;
  return RunHeadless(world, headless);
}

int RunGame(World& world, const Options& options) {
  if (options.headless) return RunHeadless(world, options);
  if (!HaveDisplay()) return RunWithoutWindow(world, options, "no display");
  return RunWindowed(world, options);
}

}  // namespace tiptoe
