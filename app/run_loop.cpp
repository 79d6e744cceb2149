/*
 * Chooses between a windowed and a headless run and holds the headless frame loop. RunGame goes
 * headless when asked to or when no display is set; RunWithoutWindow makes sure such a fallback
 * has something to end it before entering RunHeadless. With a session, a frame passes through
 * BeginFrame, the UI input pass, CaptureFrame, the tick and AfterTick, and Finish supplies the
 * exit status.
 */
#include "app/run_loop.h"

#include <cstdio>
#include <cstdlib>

#include "app/quit_signal.h"
#include "app/replay/replay_session.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_event_system.h"

namespace tiptoe {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A run that asked for a window but cannot have one plays this many frames without it.
constexpr int64_t kWindowlessFrames = 600;

// As fast as it can: headless frames are fixed 1/60 s steps of game time.
int RunHeadless(World& world, const Options& options, ReplaySession* session) {
  if (!options.frames && !(session && session->replaying())) {
    Log::Error("a headless run needs --frames N or --replay FILE");
    return 2;
  }
  bool interrupted = false;
  if (session) session->LeadIn(world);
  for (int64_t frame = 0;; ++frame) {
    if (RunMustEnd(world)) {
      interrupted = true;
      break;
    }
    // Checked before the tick, so --frames 600 plays frames 0 to 599; the session's lead-in tick
    // is not counted.
    if (options.frames && frame >= *options.frames) {
      interrupted = true;
      break;
    }
    if (session) {
      std::string error;
      if (!session->BeginFrame(world, &error)) {
        std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
        session->Abandon();
        return 1;
      }
      UIEventSystem::ProcessFrame(world);
      session->CaptureFrame(world);
    }
    world.Tick(kHeadlessFrame);
    // A replay that ends by itself leaves interrupted false, so Finish judges it even when it
    // expects "running".
    if (session && !session->AfterTick(world)) break;
  }
  return session ? session->Finish(interrupted) : 0;
}

// A variable set to an empty string counts as no display.
bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

void LogQuitSignal() { Log::Info("Quit signal: quitting."); }

bool RunMustEnd(const World& world) {
  if (QuitSignalled()) {
    LogQuitSignal();
    return true;
  }
  return world.quitRequested();
}

int RunWithoutWindow(World& world, const Options& options, ReplaySession* session, const std::string& why) {
  Log::Info("No window (" + why + "): running headless.");
  Options headless = options;
  headless.headless = true;
  // A replay ends by itself and gets no limit here; without one, RunHeadless would refuse the run
  // with status 2.
  if (!headless.frames && !(session && session->replaying())) headless.frames = kWindowlessFrames;
  return RunHeadless(world, headless, session);
}

int RunGame(World& world, const Options& options, ReplaySession* session) {
  if (options.headless) return RunHeadless(world, options, session);
  if (!HaveDisplay()) return RunWithoutWindow(world, options, session, "no display");
  return RunWindowed(world, options, session);
}

}  // namespace tiptoe
