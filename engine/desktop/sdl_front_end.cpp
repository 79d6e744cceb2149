/*
 * Runs a World in an SDL2 window. Open brings up SDL, the window, the OpenGL context, the renderer
 * and a first controller, and the destructor takes them down again. In each frame PumpEvents turns
 * SDL events into calls on the shared InputState and then runs the UI events, Render draws the
 * scene and the UI over it, and Present shows the result. UpdateSize holds the sizes that both
 * drawing and pointer conversion rely on, so it runs whenever the window changes size. Pausing and
 * closing go through flags, so the World hears of each change once.
 */
#include <SDL.h>
#include <stb_image_write.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/front_end.h"
#include "engine/desktop/sdl_input_map.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"

namespace tiptoe {

namespace {

// SDL asks for the session bus as it starts (the screen saver and input methods are reached over
// it). When none can be found, libdbus forks the game to run dbus-launch, which starts a bus for the
// display that outlives the game or, where dbus-launch is missing, fails after the fork. Only that
// last resort is skipped: a bus named in the environment or the user's bus is still used.
bool SessionBusFindable() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  // The error_code overload reports a missing path as a file type other than socket instead of
  // throwing.
  return runtime && std::filesystem::status(std::filesystem::path(runtime) / "bus", error).type() ==
                        std::filesystem::file_type::socket;
}

class SdlFrontEnd final : public FrontEnd {
 public:
  SdlFrontEnd(World& world, WindowOptions options) : world_(world), options_(std::move(options)) {}

  // Also runs when Open gave up partway, hence the null checks. The haptics backend captures
  // `this`, so it is removed before the controller it rumbles is closed.
  ~SdlFrontEnd() override {
    world_.set_drawn(false);
    Haptics::SetBackend(nullptr);
    if (auto* audio = world_.FindSystem<AudioOutput>()) audio->Close();
    renderer_.reset();  // before the context it draws with
    if (controller_) SDL_GameControllerClose(controller_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  bool Open(std::string* error) {
    const bool noBus = !SessionBusFindable();
    if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);  // an address no transport takes
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");  // SDL does not look again; children look afresh
    if (started != 0) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SetIcon(options_.iconSize, options_.iconRgba);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    // Creating the context also made it current on this thread, which the renderer's OpenGL calls
    // depend on.
    renderer_ = std::make_unique<gl::GlRenderer>();
    if (!renderer_->Init(error)) return false;
    UpdateSize();
    // Stops at the first controller that opens. One plugged in later is picked up by Handle, but
    // only while none is held.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) OpenController(i);
    Haptics::SetBackend([this] {
      // The lightest tick: a short, soft rumble, only when a controller can give one.
      if (controller_) SDL_GameControllerRumble(controller_, 0x1800, 0x3000, 25);
    });
    // Starting the clock last keeps the set-up time above out of the first frame's FrameSeconds.
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
  }

  // BeginFrame must come before the events, as it clears the previous frame's edges and deltas.
  // The UI runs after the queue is empty, so it sees the whole frame's input, and is skipped once
  // the window has closed.
  bool PumpEvents() override {
    InputState& input = Input::state();
    input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    if (closed_) return false;
    UIEventSystem::ProcessFrame(world_);
    return true;
  }

  void Render() override {
    // The UI is laid out first: it claims the particle effects below screen canvases, which the
    // scene pass then leaves out.
    BuildUIDrawList(world_, width_, height_, ui_);
    renderer_->RenderWorld(world_, width_, height_);
    renderer_->DrawUI(ui_, width_, height_);
    drawCalls_ = renderer_->stats().drawCalls;
  }

  void Present() override {
    if (!options_.screenshotPath.empty()) {
      // Read before the swap, because the back buffer's contents are undefined afterwards. The
      // size is stored along with the pixels, since the window may be resized before they are
      // saved.
      if (renderer_->ReadPixels(width_, height_, shot_)) shotWidth_ = width_, shotHeight_ = height_;
    }
    SDL_GL_SwapWindow(window_);
  }

  bool SaveScreenshot(const std::string& path, std::string* error) override {
    // No frame has been kept, either because no screenshot path was set or because nothing was
    // presented yet, so the current drawing is read instead.
    if (shot_.empty() || shotWidth_ <= 0) {
      if (!renderer_->ReadPixels(width_, height_, shot_)) {
        if (error) *error = path + ": cannot read the frame back";
        return false;
      }
      shotWidth_ = width_, shotHeight_ = height_;
    }
    std::string data;
    auto append = [](void* context, void* bytes, int size) {
      static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
    };
    // Four bytes per pixel with no row padding: a 540-pixel-wide frame has a stride of 2160 bytes.
    if (!stbi_write_png_to_func(append, &data, shotWidth_, shotHeight_, 4, shot_.data(), shotWidth_ * 4)) {
      if (error) *error = path + ": cannot encode the PNG image";
      return false;
    }
    return WriteFileAtomically(path, data, error);
  }

  float FrameSeconds() override {
    Uint64 now = SDL_GetPerformanceCounter();
    // Divided in double because a float holds only 24 bits of a tick count. With a 1 GHz counter,
    // 16,666,667 ticks give about 0.0167 s.
    float seconds =
        static_cast<float>(static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrame_ = now;
    return seconds > 0 ? seconds : 0.0f;
  }

  int width() const override { return width_; }
  int height() const override { return height_; }
  int lastDrawCalls() const override { return drawCalls_; }

  void StartSound() override {
    if (soundStarted_ || !options_.audio) return;
    // Set before the attempt, so a device that fails to open is logged once and not tried again
    // every frame.
    soundStarted_ = true;
    std::string why;
    if (!world_.GetSystem<AudioOutput>().Open(&why)) Log::Info("sound off: " + why);
  }

  void SetIcon(int size, const std::vector<uint8_t>& rgba) override {
    // A 32-pixel icon needs exactly 32 * 32 * 4 = 4096 bytes. The default options, size 0 with no
    // pixels, stop here too, which leaves the window without an icon.
    if (size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return;
    // SDL reads the pixels through a non-const pointer but does not write them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
  }

 private:
  // The drawable size is in pixels, while the window size is in the units of mouse events; they
  // differ on high-DPI displays. Both are kept at 1 or more so that ToScreen never divides by
  // zero.
  void UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (width_ < 1) width_ = 1;
    if (height_ < 1) height_ = 1;
    if (windowWidth_ < 1) windowWidth_ = 1;
    if (windowHeight_ < 1) windowHeight_ = 1;
    Screen::SetSize(width_, height_);
  }

  // Window coordinates (top-left origin) to screen points (pixels, bottom-left origin).
  Vector2 ToScreen(float x, float y) const {
    // With a 540x960 window drawn at 1080x1920, both scales are 2, and the window point (100, 200)
    // becomes (200, 1920 - 400) = (200, 1520).
    float sx = static_cast<float>(width_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(height_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(height_) - y * sy};
  }

  void SetPaused(bool paused) {
    // Minimising can bring both a minimised and a focus-lost event; only the first one changes
    // anything.
    if (paused == paused_) return;
    paused_ = paused;
    // Keys let go while another window has the focus send no key-up here, so without this they
    // would stay held after the return.
    if (paused) Input::state().ReleaseAll();
    world_.SetPaused(paused);
  }

  void OpenController(int index) {
    controller_ = SDL_GameControllerOpen(index);
    if (!controller_) return;
    // Device indices shift as controllers come and go. Later events name the controller by this
    // instance id, so it is what they are compared with.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    Input::state().SetGamepadConnected(true);
  }

  void Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing the last window can send both a close event and SDL_QUIT; Close ignores
        // whichever comes second.
        Close();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped before the F11 test as well, so holding F11 toggles fullscreen
        // just once.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          fullscreen_ = !fullscreen_;
          SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          UpdateSize();
        }
        if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None) input.KeyDown(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None) input.KeyUp(k);
        break;
      case SDL_MOUSEMOTION:
        input.MouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        if (button < 0) break;
        // The position is updated first, so that the press or release takes place where this event
        // happened and not at the last motion event.
        input.MouseMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.MouseButtonDown(button);
        else
          input.MouseButtonUp(button);
        break;
      }
      case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY;
        // SDL marks the wheel as flipped under natural scrolling; negating restores the sign that
        // InputState expects, positive away from the player.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        input.MouseWheel(notches);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as 0..1 from the top-left corner. In a 540x960 drawable,
        // (0.5, 0.25) becomes (270, 720) from the bottom-left.
        Vector2 p{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
        // SDL's finger id has 64 bits. Keeping the low 31 makes it a non-negative int, and the
        // same finger maps to the same id from down to up.
        int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        if (e.type == SDL_FINGERDOWN)
          input.TouchDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
          input.TouchMove(id, p);
        else
          input.TouchUp(id, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, as SDL_GameControllerOpen takes; in the other
        // controller events it is an instance id.
        if (!controller_) OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && e.cdevice.which == controllerId_) {
          SDL_GameControllerClose(controller_);
          // Null turns the haptics tick into a no-op and lets the next controller that is added
          // take this one's place.
          controller_ = nullptr;
          input.SetGamepadConnected(false);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (controller_ && e.caxis.which == controllerId_) {
          GamepadAxis axis;
          float value = 0;
          if (GamepadAxisFromSdl(e.caxis.axis, e.caxis.value, axis, value)) input.SetGamepadAxis(axis, value);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (controller_ && e.cbutton.which == controllerId_) {
          GamepadButton b;
          if (!GamepadButtonFromSdl(e.cbutton.button, b)) break;
          if (e.type == SDL_CONTROLLERBUTTONDOWN)
            input.GamepadButtonDown(b);
          else
            input.GamepadButtonUp(b);
        }
        break;
      default:
        break;
    }
  }

  void Close() {
    if (closed_) return;
    // The flag makes PumpEvents return false at the end of the current batch, which ends the
    // application's loop.
    closed_ = true;
    world_.Quit();
  }

  World& world_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  std::unique_ptr<gl::GlRenderer> renderer_;
  UIDrawList ui_;
  int width_ = 1, height_ = 1, windowWidth_ = 1, windowHeight_ = 1;
  bool closed_ = false, paused_ = false, fullscreen_ = false, soundStarted_ = false;
  Uint64 lastFrame_ = 0;
  // Pixels of the last frame read back, four bytes each, shotWidth_ x shotHeight_; empty until a
  // first read.
  std::vector<uint8_t> shot_;
  int shotWidth_ = 0, shotHeight_ = 0;
  int drawCalls_ = 0;
};

}  // namespace

std::unique_ptr<FrontEnd> CreateWindowedFrontEnd(World& world, const WindowOptions& options, std::string* error) {
  WindowOptions checked = options;
  if (checked.width < 64 || checked.height < 64 || checked.width > 8192 || checked.height > 8192) {
    if (error)
      *error = "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " out of range (64 to 8192)";
    return nullptr;
  }
  auto frontEnd = std::make_unique<SdlFrontEnd>(world, std::move(checked));
  // Open has filled in the reason; destroying the half-opened front end here releases whatever it
  // had acquired.
  if (!frontEnd->Open(error)) return nullptr;
  world.set_drawn(true);
  return frontEnd;
}

bool ParseWindowSize(std::string_view text, int& width, int& height, std::string* error) {
  auto fail = [&] {
    if (error) *error = "--size: expected WIDTHxHEIGHT such as 540x960, got \"" + std::string(text) + "\"";
    return false;
  };
  // Splits at the first x, which needs text on both sides: "x960" and "540x" are refused here.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos || x == 0 || x + 1 >= text.size()) return fail();
  int w = 0, h = 0;
  auto r1 = std::from_chars(text.data(), text.data() + x, w);
  auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must use up its whole part. In "540x960px" the second parse stops at the "p", so
  // the text is refused rather than read as 960.
  if (r1.ec != std::errc{} || r1.ptr != text.data() + x || r2.ec != std::errc{} || r2.ptr != text.data() + text.size())
    return fail();
  if (w < 64 || h < 64 || w > 8192 || h > 8192) {
    if (error) *error = "--size: " + std::string(text) + " is out of range (64 to 8192 pixels per side)";
    return false;
  }
  // Written only after every check has passed, so a failed call leaves the caller's size as it
  // was.
  width = w;
  height = h;
  return true;
}

}  // namespace tiptoe
