#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/frame_pacer.h"
#include "app/paused_redraw.h"
#include "app/replay/replay_session.h"
#include "app/run_loop.h"
#include "app/screenshot_replay.h"
#include "app/start_time.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/desktop/front_end.h"
#include "engine/ui/ui_event_system.h"
#include "tools/icon/icon_art.h"

namespace tiptoe {
namespace {

// The display's refresh rate, 0 when unknown.
double RefreshRate() {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// While a replay feeds the input, the window's own input must not mix in; only closing it counts.
bool WindowClosed() {
  SDL_Event e;
  bool closed = false;
  while (SDL_PollEvent(&e))
    closed = closed || e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  return closed;
}

// Whether the sound goes to an output that plays it (SDL's dummy driver drops it; none is open
// when the sound could not start).
bool SoundHeard() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::string(driver) != "dummy";
}

constexpr float kReplayFrame = 1.0f / 60.0f;

// Mesa's software rasteriser (virtual displays, machines without a GPU driver) starts one thread
// per core. Our frames are simple: past a few threads the extra ones only add hand-offs, and a
// 1080 x 1920 window took five cores and more while drawing no faster. A value the user set wins;
// hardware drivers ignore it. The cores are those the process may run on (taskset, a container's
// CPU set), not the machine's: on two cores of a larger machine, four threads only take turns.
unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

void LimitSoftwareRasterThreads() {
  const unsigned cores = UsableCores();
  const unsigned threads = std::clamp(cores / 2, 1u, 4u);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// The same drawing as the desktop icon, at a size title bars and task switchers scale down from.
void SetWindowIcon(FrontEnd& frontEnd) {
  constexpr int kIconSize = 64;
  std::string error;
  if (auto palette = ReadIconPalette(Application::resourcesPath(), &error))
    frontEnd.SetIcon(kIconSize, DrawIcon(*palette, kIconSize));
  else
    Log::Info("window icon: " + error);
}

}  // namespace

int RunWindowed(World& world, const Options& options, ReplaySession* session) {
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.screenshotPath = options.screenshot;
  std::string error;
  LimitSoftwareRasterThreads();
  auto frontEnd = CreateWindowedFrontEnd(world, window, &error);
  if (!frontEnd) return RunWithoutWindow(world, options, session, error);
  // A replay or a recording steps fixed frames against real-time sound: its sound starts with its
  // frame 0, and whether it is heard decides the pacing below (a player's starts after the first
  // frame). Its frames keep to 60 a second by the clock from the first on: were the swap trusted
  // until the pacer saw that it does not block, the first 30 frames (half a second of game time)
  // would pass in a fifth of a second of sound, their sounds on top of one another, and on a
  // display faster than 60 Hz the whole run would play ahead of its sound.
  FramePacer pacer(session ? 60 : RefreshRate(), window.vsync && !session);
  if (session) frontEnd->StartSound();
  bool replaying = session && session->replaying();
  const ScreenshotReplay shotRun(replaying, !options.screenshot.empty(), SoundHeard());
  bool interrupted = false;
  int64_t frame = 0;
  PausedRedraw pausedRedraw;
  bool wasPaused = false;
  int64_t drawn = 0;
  if (session) session->LeadIn(world);
  for (;;) {
    if (RunMustEnd(world)) {
      interrupted = true;
      break;
    }
    if (replaying) {
      if (WindowClosed()) {
        interrupted = true;
        break;
      }
      if (!session->BeginFrame(world, &error)) {
        std::fprintf(stderr, "tiptoe: %s\n", error.c_str());
        session->Abandon();
        return 1;
      }
      UIEventSystem::ProcessFrame(world);
    } else {
      // Paused, the loop sleeps until the window has news instead of spinning through frames.
      const bool news =
          world.paused() && SDL_WaitEventTimeout(nullptr, static_cast<int>(PausedRedraw::kEventWait.count())) == 1;
      if (!frontEnd->PumpEvents()) {
        interrupted = true;
        break;
      }
      if (world.paused()) {
        if (!wasPaused) {
          wasPaused = true;
          pausedRedraw.Begin();
          Log::Info("Paused: the game stands still and draws only when the window changes");
        }
        if (pausedRedraw.Due(PausedRedraw::Clock::now(), news)) {
          frontEnd->Render();
          frontEnd->Present();
        }
        if (options.frames && ++frame >= *options.frames) {
          interrupted = true;
          break;
        }
        continue;
      }
      if (wasPaused) {
        wasPaused = false;
        // The pause is no game time: the first frame after it must not make up for it.
        frontEnd->FrameSeconds();
      }
    }
    if (session) session->CaptureFrame(world);
    // A replay steps fixed frames, as it was judged headless, and so does a recording: a frame's
    // input is then replayed against the same game time it was played at, however late the window
    // drew. Real time is clamped by World::Tick.
    float seconds = frontEnd->FrameSeconds();
    world.Tick(session ? kReplayFrame : seconds);
    // The session judges the frame before it is drawn, so that the last frame of a run is known
    // while it can still be drawn; drawing changes nothing it reads.
    const bool more = !session || session->AfterTick(world);
    const bool last = !more || (options.frames && frame + 1 >= *options.frames);
    if (shotRun.Draws(frame, last)) {
      frontEnd->Render();
      frontEnd->Present();
      // The first frame shows the level the first scene opened; its screens lay themselves out as
      // they start, in the next frame. The icon and the sound device (drawing one and finding the
      // other are a good part of what a window waits for) follow that second frame.
      if (++drawn == 1) Log::Info(FirstFrameLine());
      if (drawn == 2) {
        SetWindowIcon(*frontEnd);
        frontEnd->StartSound();
      }
    }
    if (shotRun.Paces()) pacer.EndFrame();
    if (!more) break;
    if (options.frames && ++frame >= *options.frames) {
      interrupted = true;
      break;
    }
  }
  int status = session ? session->Finish(interrupted) : 0;
  if (!options.screenshot.empty() && !frontEnd->SaveScreenshot(options.screenshot, &error)) {
    Log::Error("--screenshot: " + error);
    return 1;
  }
  return status;
}

}  // namespace tiptoe
