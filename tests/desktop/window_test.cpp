// Opens a real window (a virtual display in CI), renders a small scene with UI for some frames and
// checks the screenshot for what must be there, then the window's pause, input and close paths.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/transform.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/audio_source.h"
#include "engine/desktop/front_end.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/contact_shadow.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {
namespace {

struct Pixel {
  int r, g, b;
};

// Each test gets its own world and window. Where neither display variable is set, SetUp skips the
// test before a front end exists, and TearDown still runs then: resetting a null pointer and
// removing a missing file both do nothing.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    WindowOptions options;
    options.hidden = false;
    options.vsync = false;
    options.screenshotPath = shotPath_.string();
    std::string error;
    frontEnd_ = CreateWindowedFrontEnd(world_, options, &error);
    ASSERT_TRUE(frontEnd_) << error;
  }
  void TearDown() override {
    // The window goes first, while the world it was created with is still alive; the screenshot is
    // removed after it.
    frontEnd_.reset();
    std::filesystem::remove(shotPath_);
  }

  // PumpEvents runs before each tick, so a quit request ends the loop early and input pushed by a
  // test is seen by the tick that follows. The step is fixed rather than measured: six frames are
  // 0.1 s of world time however long they really take.
  void Frames(int n) {
    for (int i = 0; i < n && frontEnd_->PumpEvents(); ++i) {
      world_.Tick(1.0f / 60.0f);
      frontEnd_->Render();
      frontEnd_->Present();
    }
  }

  // Every call makes a material of its own, so two solids of the same shader and colour still do
  // not share one. A test that needs sharing has to set the material again afterwards.
  GameObject* Solid(const char* name, PrimitiveType type, const char* shader, Color color, Vector3 pos, Vector3 scale) {
    GameObject* go = world_.CreateGameObject(name);
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::CreatePrimitive(type));
    auto material = std::make_shared<Material>(shader);
    material->set_color(color);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    go->transform()->set_position(pos);
    go->transform()->set_localScale(scale);
    return go;
  }

  // The pixel of the last frame where `camera` sees `world`.
  Pixel Seen(const Camera& camera, Vector3 world) {
    std::string error;
    // The file is written anew on each call, so the answer follows the latest frame rather than an
    // earlier screenshot. EXPECT is used because ASSERT cannot return from a function that yields
    // a value.
    EXPECT_TRUE(frontEnd_->SaveScreenshot(shotPath_.string(), &error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for three channels fixes the stride at 3 bytes per pixel, whatever channel count the
    // file has and n reports.
    stbi_uc* image = stbi_load(shotPath_.c_str(), &w, &h, &n, 3);
    // No real pixel has negative channels, so a failed load cannot be taken for a colour in the
    // scene.
    if (!image) return {-1, -1, -1};
    const Vector3 at = camera.WorldToScreenPoint(world);
    // Points off the screen are clamped to the nearest edge pixel, which keeps the index inside
    // the image. Screen y grows upwards and rows downwards: with h = 960, y = 0 reads row 959, and
    // y = 960 would give -1 and is clamped to row 0.
    const int x = std::clamp(static_cast<int>(at.x), 0, w - 1),
              y = std::clamp(h - 1 - static_cast<int>(at.y), 0, h - 1);
    const stbi_uc* p = image + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    Pixel pixel{p[0], p[1], p[2]};
    stbi_image_free(image);
    return pixel;
  }

  World world_;
  std::unique_ptr<FrontEnd> frontEnd_;
  // The process id keeps test programs that run at the same time from overwriting each other's
  // picture. The path is built with the fixture, before SetUp hands it to the window options.
  std::filesystem::path shotPath_ =
      std::filesystem::temp_directory_path() / ("tiptoe-shot-" + std::to_string(::getpid()) + ".png");
};

TEST_F(WindowTest, ASceneWithUIRendersAndTheScreenshotShowsIt) {
  // SetUp gives no size, so these are the dimensions a window has by default. The pixel positions
  // and the panel size below depend on them.
  EXPECT_EQ(frontEnd_->width(), 540);
  EXPECT_EQ(frontEnd_->height(), 960);
  EXPECT_EQ(Screen::width(), 540);

  GameObject* camera = world_.CreateGameObject("Main Camera");
  camera->set_tag("MainCamera");
  auto* cam = camera->AddComponent<Camera>();
  cam->clearColor = {0.2f, 0.3f, 0.8f, 1};
  // Ten up and ten back with a pitch of 45 degrees puts the origin on the line of sight, so the
  // block there lands in the middle of the picture.
  camera->transform()->set_position({0, 10, -10});
  camera->transform()->set_eulerAngles({45, 0, 0});
  world_.CreateGameObject("Sun")->AddComponent<Light>()->transform()->set_eulerAngles({50, 30, 0});

  // A red block in the middle of the view, a lit floor below it, a white beam and some particles.
  Solid("Block", PrimitiveType::Cube, "Unlit/Color", {1, 0, 0, 1}, {0, 0, 0}, {2, 2, 2});
  Solid("Floor", PrimitiveType::Plane, "Standard", {0.2f, 0.9f, 0.3f, 1}, {0, -1, 0}, {1, 1, 1});
  auto* beam = world_.CreateGameObject("Beam")->AddComponent<LineRenderer>();
  beam->positions = {{-4, -0.5f, -3}, {4, -0.5f, -3}};
  beam->startWidth = beam->endWidth = 0.4f;
  // A see-through figure (the stealth look) in front of the sky.
  GameObject* ghost = Solid("Ghost", PrimitiveType::Sphere, "Tiptoe/SeeThrough", {1, 0, 0, 1}, {-4, 3, 4}, {2, 2, 2});
  ghost->GetComponent<MeshRenderer>()->material()->SetFloat("_AlphaScale", 0.3f);
  GameObject* sparks = world_.CreateGameObject("Sparks");
  sparks->AddComponent<ParticleSystem>();
  sparks->AddComponent<ParticleSystemRenderer>();

  // A yellow panel in the top-left corner of an overlay canvas.
  GameObject* canvas = world_.CreateGameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* panel = world_.CreateGameObject("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  auto* rt = panel->AddComponent<RectTransform>();
  // With both anchors and the pivot at (0, 1), the panel's top-left corner is tied to that of the
  // canvas, and a zero offset puts it exactly in the corner.
  rt->set_anchorMin({0, 1});
  rt->set_anchorMax({0, 1});
  rt->set_pivot({0, 1});
  rt->set_anchoredPosition({0, 0});
  rt->set_sizeDelta({200, 200});  // reference pixels: 100 x 100 in a 540 x 960 window
  panel->AddComponent<Image>()->set_color({1, 1, 0, 1});

  Frames(5);
  EXPECT_GT(frontEnd_->lastDrawCalls(), 3);
  std::string error;
  ASSERT_TRUE(frontEnd_->SaveScreenshot(shotPath_.string(), &error)) << error;

  int w = 0, h = 0, n = 0;
  stbi_uc* image = stbi_load(shotPath_.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(image);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // Unlike Seen, this does not clamp: x and y must lie inside the picture. It reads rows from the
  // top, so callers flip a projected y first.
  auto at = [&](int x, int y) {
    const stbi_uc* p = image + (static_cast<size_t>(y) * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  // The tolerance holds for each channel on its own, not for the sum of the differences.
  auto near = [](Pixel p, Pixel want, int tolerance) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
  };
  // The block where the camera projects its centre (screen y grows upwards, image rows downwards).
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  Pixel block = at(static_cast<int>(centre.x), h - 1 - static_cast<int>(centre.y));
  EXPECT_TRUE(near(block, {255, 0, 0}, 8)) << block.r << "," << block.g << "," << block.b;
  // The sky above the floor is the clear colour.
  Pixel sky = at(w - 10, 150);
  // The clear colour times 255 is 51, 76.5 and 204; the tolerance of 3 absorbs the rounding of the
  // middle one.
  EXPECT_TRUE(near(sky, {51, 77, 204}, 3)) << sky.r << "," << sky.g << "," << sky.b;
  // The floor is lit: green dominates, shaded rather than flat full colour.
  Vector3 floorPoint = cam->WorldToScreenPoint({3, -1, 2});
  Pixel floor = at(static_cast<int>(floorPoint.x), h - 1 - static_cast<int>(floorPoint.y));
  // Only the lead of green over red is checked, since the exact shade depends on the lighting.
  EXPECT_GT(floor.g, floor.r + 60) << floor.r << "," << floor.g << "," << floor.b;
  // The beam crosses the floor in white.
  Vector3 beamPoint = cam->WorldToScreenPoint({2, -0.5f, -3});
  Pixel white = at(static_cast<int>(beamPoint.x), h - 1 - static_cast<int>(beamPoint.y));
  EXPECT_TRUE(near(white, {255, 255, 255}, 10)) << white.r << "," << white.g << "," << white.b;
  // Through the see-through figure the sky still shows, tinted.
  Vector3 ghostPoint = cam->WorldToScreenPoint({-4, 3, 4});
  Pixel ghostPixel = at(static_cast<int>(ghostPoint.x), h - 1 - static_cast<int>(ghostPoint.y));
  // Both sides of the blend are needed: more red than the bare sky shows that the figure was
  // drawn, and blue above 90 shows the sky behind it, because opaque red would have no blue at
  // all.
  EXPECT_GT(ghostPixel.r, sky.r + 20) << ghostPixel.r << "," << ghostPixel.g << "," << ghostPixel.b;
  EXPECT_GT(ghostPixel.b, 90) << ghostPixel.r << "," << ghostPixel.g << "," << ghostPixel.b;
  // The UI panel sits over everything in the top-left corner.
  EXPECT_TRUE(near(at(20, 20), {255, 255, 0}, 3));
  // This point and the next bracket the panel's edge at 100 pixels: 95 is still yellow, 110 no
  // longer is.
  EXPECT_TRUE(near(at(95, 95), {255, 255, 0}, 3));
  EXPECT_FALSE(near(at(110, 110), {255, 255, 0}, 3));
  stbi_image_free(image);
}

// Surfaces that stand still are drawn merged, one draw per material; one that moves is drawn where
// it went, merged or not. A contact shadow darkens the floor under it.
TEST_F(WindowTest, StandingSurfacesMergeAMoveShowsAtOnceAndShadowsDarkenTheFloor) {
  GameObject* camera = world_.CreateGameObject("Main Camera");
  auto* cam = camera->AddComponent<Camera>();
  camera->transform()->set_position({0, 10, -10});
  camera->transform()->set_eulerAngles({45, 0, 0});
  Solid("Floor", PrimitiveType::Plane, "Unlit/Color", {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0}, {1, 1, 1});
  auto red = std::make_shared<Material>("Unlit/Color");
  red->set_color({1, 0, 0, 1});
  std::vector<GameObject*> crates;
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    GameObject* crate = Solid("Crate", PrimitiveType::Cube, "Unlit/Color", {1, 0, 0, 1}, {x, 0.5f, 0}, {1, 1, 1});
    // Solid gave each crate its own material. Merging goes by material, so the crates must share
    // this one object to become a single draw.
    crate->GetComponent<MeshRenderer>()->set_sharedMaterial(red);
    crates.push_back(crate);
  }
  GameObject* figure = world_.CreateGameObject("Figure");
  figure->transform()->set_position({1, 0, -3});
  auto* shadow = figure->AddComponent<ContactShadow>();
  shadow->radius = 0.8f;
  shadow->strength = 0.5f;
  auto isRed = [](Pixel p) { return p.r > 230 && p.g < 30 && p.b < 30; };

  Frames(1);
  // The first frame's count is the baseline, taken before the crates have had time to count as
  // standing still.
  const int oneByOne = frontEnd_->lastDrawCalls();
  Frames(2);
  EXPECT_LT(frontEnd_->lastDrawCalls(), oneByOne) << "the three crates are one draw once they stood still";
  // The point is the centre of the crate's top face: the centre at 0.5 plus half the height of 1.
  EXPECT_TRUE(isRed(Seen(*cam, {-3, 1, 0})));
  // Both points are on the floor at the same z. The first is 2.5 to the side of the figure, well
  // outside the shadow's radius of 0.8; the second is right under it.
  const Pixel floor = Seen(*cam, {-1.5f, 0, -3}), shaded = Seen(*cam, {1, 0, -3});
  // The floor is unlit, so its 0.8 grey arrives as 0.8 * 255 = 204.
  EXPECT_NEAR(floor.r, 204, 3);
  EXPECT_LT(shaded.r, floor.r - 60) << "the floor under the shadow's centre is darker";
  EXPECT_NEAR(shaded.r, shaded.b, 3) << "a shadow darkens, it does not tint";

  crates[2]->transform()->set_position({3, 0.5f, -3});
  // The frames add up: the first pass looks one frame after the move, the second after three in
  // all. This covers both the move itself and the time when the crate has come to rest again.
  for (int frames : {1, 2}) {
    Frames(frames);
    EXPECT_TRUE(isRed(Seen(*cam, {3, 1, -3}))) << "after " << frames << " frames the crate is at its new place";
    EXPECT_FALSE(isRed(Seen(*cam, {3, 1, 0}))) << "and gone from the old one";
  }
  figure->SetActive(false);
  Frames(1);
  EXPECT_NEAR(Seen(*cam, {1, 0, -3}).r, floor.r, 3) << "a hidden object's shadow goes with it";
}

// `seconds` of 8 kHz mono silence as a WAV file.
std::string SilentWav(float seconds) {
  // 8000 samples a second at two bytes each make 16000 bytes a second, so 0.05 s gives 800 bytes
  // of data.
  const auto bytes = static_cast<uint32_t>(seconds * 16000);
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) {
    // The low byte goes first, as WAV requires, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the samples.
  u32(36 + bytes);
  wav += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
  wav += "data";
  u32(bytes);
  wav.append(bytes, '\0');
  return wav;
}

TEST_F(WindowTest, AudioSourcesPlayThroughTheDeviceOnceSoundStarted) {
  std::string error;
  auto source = [&](const char* name, float seconds, bool loop) {
    auto* s = world_.CreateGameObject(name)->AddComponent<AudioSource>();
    s->clip = AudioClip::Decode(SilentWav(seconds), std::string(name) + ".wav", &error);
    s->loop = loop;
    EXPECT_TRUE(s->clip) << error;
    return s;
  };
  // Started before the device opens, as the first scene's music is: kept on the clock.
  AudioSource* music = source("music", 2.0f, true);
  AudioSource* click = source("click", 0.05f, false);
  music->Play();
  click->Play();
  // Six frames are 0.1 s: longer than the click's 0.05 s, far shorter than the music's 2 s.
  Frames(6);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(click->isPlaying()) << "the click ran its length on the clock";
  frontEnd_->StartSound();
  auto* output = world_.FindSystem<AudioOutput>();
  ASSERT_TRUE(output);
  // Without a device the checks above have still run; only those on audible playback are skipped.
  if (!output->isOpen()) GTEST_SKIP() << "no audio device";
  Frames(1);
  EXPECT_EQ(output->playing(), 1) << "the music is heard from the frame after the device opened, the spent click not";
  EXPECT_TRUE(music->isPlaying());
  AudioSource* door = source("door", 2.0f, false);
  door->Play();
  EXPECT_EQ(output->playing(), 2) << "with the device open a clip is heard at once";
  frontEnd_->StartSound();  // a second call changes nothing
  EXPECT_EQ(output->playing(), 2);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(output->playing(), 1);
}

// All callbacks go into one list, so a test can check their order and catch a repeated one.
class Recorder : public Component {
  TIPTOE_COMPONENT(Recorder, Component)
 public:
  std::vector<std::string> events;
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { events.push_back("quit"); }
};
TIPTOE_DEFINE_COMPONENT(Recorder) {}

TEST_F(WindowTest, FocusPausesAndResumesMouseIsInScreenPointsAndClosingQuits) {
  auto* recorder = world_.CreateGameObject("Recorder")->AddComponent<Recorder>();
  Frames(1);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;  // the same pause, not a second one
  push(e);
  // The loss of focus is handled in a frame of its own, before the gain is queued.
  Frames(1);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 900;
  push(motion);
  Frames(1);
  EXPECT_NEAR(Input::mousePosition().x, 100, 1e-3);
  EXPECT_NEAR(Input::mousePosition().y, 60, 1e-3);  // from the bottom edge

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(frontEnd_->PumpEvents());
  EXPECT_TRUE(world_.quitRequested());
  // Asking again after the quit still says no, and the single "quit" in the list below shows that
  // the components are not told twice.
  EXPECT_FALSE(frontEnd_->PumpEvents());
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"pause", "resume", "quit"}));
}

}  // namespace
}  // namespace tiptoe
