#pragma once
// The windowed front end: an SDL2 window with an OpenGL 3.3 context, the input feed, the sound
// device and the haptics backend. The application's loop:
//
//   auto frontEnd = CreateWindowedFrontEnd(world, options, &error);
//   while (frontEnd->PumpEvents()) {       // input for this frame; false once the window closed
//     world.Tick(frontEnd->FrameSeconds());
//     frontEnd->Render();                   // the 3-D scene, then the UI
//     frontEnd->Present();
//     frontEnd->StartSound();               // after the first frame: a no-op from then on
//   }
//
// Focus loss or minimising calls World::SetPaused(true), focus back SetPaused(false), closing the
// window World::Quit(). F11 toggles fullscreen. Headless runs use none of this.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace tiptoe {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Tiptoe";
  // When set, every presented frame is kept so that SaveScreenshot can write the last one.
  std::string screenshotPath;
  // A window that is never shown (benchmarks, off-screen checks).
  bool hidden = false;
  bool vsync = true;
  // Open the sound device in StartSound (a missing device is a log line, not a failure).
  bool audio = true;
  // The window's icon: iconSize x iconSize RGBA pixels, top row first. None when empty.
  std::vector<uint8_t> iconRgba;
  int iconSize = 0;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Starts the input frame and handles the window's events. False once the window was closed.
  virtual bool PumpEvents() = 0;
  // Draws the World's active cameras, lights, meshes, lines, trails and particles, then its UI.
  virtual void Render() = 0;
  // Shows the drawn frame.
  virtual void Present() = 0;
  // Writes the last presented frame (or, before any, the current drawing) as a PNG file, replaced
  // atomically. False, with the reason, on failure.
  virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
  // Real seconds since the previous call (the first call: since the window opened).
  virtual float FrameSeconds() = 0;
  // The drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Opens the sound device, once (later calls do nothing). Finding and opening a device takes from
  // a few milliseconds to a tenth of a second, so games call it after their first frame; sources
  // playing by then (the music) are heard from the next frame on.
  virtual void StartSound() = 0;
  // Draw calls of the last Render (benchmarks).
  virtual int lastDrawCalls() const = 0;
  // Sets the window's icon: size x size RGBA pixels, top row first (nothing happens for any other
  // amount). Games draw their icon after the first frame, which then comes sooner.
  virtual void SetIcon(int size, const std::vector<uint8_t>& rgba) = 0;
};

// None, with the reason in `error`, when there is no display or no OpenGL 3.3.
std::unique_ptr<FrontEnd> CreateWindowedFrontEnd(World& world, const WindowOptions& options, std::string* error);

// "540x960" -> 540, 960. Sizes from 64 to 8192.
bool ParseWindowSize(std::string_view text, int& width, int& height, std::string* error);

}  // namespace tiptoe
