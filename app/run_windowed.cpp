#include "engine/core/log.h"
#include "engine/desktop/front_end.h"
#include "app/run_loop.h"

namespace tiptoe {

int RunWindowed(World& world, const Options& options) {
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.screenshotPath = options.screenshot;
  std::string error;
  auto frontEnd = CreateWindowedFrontEnd(world, window, &error);
  if (!frontEnd) return RunWithoutWindow(world, options, error);
  int64_t frame = 0;
  while (!world.quitRequested() && frontEnd->PumpEvents()) {
    world.Tick(frontEnd->FrameSeconds());
    frontEnd->Render();
    frontEnd->Present();
    if (options.frames && ++frame >= *options.frames) break;
  }
  if (!options.screenshot.empty() && !frontEnd->SaveScreenshot(options.screenshot, &error)) {
    Log::Error("--screenshot: " + error);
    return 1;
  }
  return 0;
}

}  // namespace tiptoe
