// One frame of a level-sized scene through the GL renderer: 300 meshes on 6 shared materials,
// 10 vision fans rebuilt every frame (99 vertices each, as the guards draw them), 60 UI elements.
// And one drawn and laid-out frame of 50 drawn objects among 50 or 5,000 objects in all, to show
// that objects which neither draw nor show UI add nothing to the frame.
// Needs a display (a hidden window; Xvfb with Mesa's software renderer in CI); without one it
// says so and skips. `render_bench --save-frame FILE.png` writes the benchmark's frame instead.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/desktop/front_end.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace tiptoe {

// What most objects of a level are to the renderer: something with a transform and behaviour
// that draws nothing (trigger volumes, waypoints, spawn points, sound sources).
class Waypoint : public Component {
  TIPTOE_COMPONENT(Waypoint, Component)

 public:
  int index = 0;
};
TIPTOE_DEFINE_COMPONENT(Waypoint) { t.Field("index", &Waypoint::index); }

namespace {

// The CPU copy of one vision sector. The triangles are fixed once; RebuildFans rewrites the
// vertices and sends both to the mesh. `heading` is in degrees.
struct Fan {
  std::shared_ptr<Mesh> mesh;
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  Vector3 apex;
  float heading = 0;
};

// The constructor builds the whole scene, and afterwards RebuildFans is the only thing here that
// changes it.
class Level {
 public:
  Level() {
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<Camera>()->fieldOfView = 60.56f;
    camera->transform()->set_position({0, 17, -11});
    camera->transform()->set_eulerAngles({58, 0, 0});
    world.CreateGameObject("Sun")->AddComponent<Light>()->transform()->set_eulerAngles({55, -30, 0});

    auto mat = [](const char* shader, Color c) {
      auto m = std::make_shared<Material>(shader);
      m->set_color(c);
      return m;
    };
    auto floor = mat("Standard", {0.93f, 0.89f, 0.82f, 1});
    auto wall = mat("Standard", {0.62f, 0.72f, 0.86f, 1});
    auto crate = mat("Standard", {0.95f, 0.76f, 0.52f, 1});
    auto guard = mat("Standard", {0.36f, 0.45f, 0.72f, 1});
    auto spy = mat("Standard", {0.98f, 0.55f, 0.45f, 1});
    auto plate = mat("Standard", {0.55f, 0.85f, 0.62f, 1});
    fanMaterial = mat("Unlit/Transparent", {1.0f, 0.93f, 0.45f, 0.45f});

    Add(PrimitiveType::Plane, floor, {0, 0, 0}, {1.6f, 1, 2.2f});
    // The floor is the first mesh, so counting starts at 1.
    int placed = 1;
    // Outer and inner walls: a floor plan of rooms.
    for (int i = 0; i < 16 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {-8.0f + i, 0.6f, 11}, {1, 1.2f, 0.3f});
    for (int i = 0; i < 16 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {-8.0f + i, 0.6f, -11}, {1, 1.2f, 0.3f});
    for (int i = 0; i < 22 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {-8, 0.6f, -11.0f + i}, {0.3f, 1.2f, 1});
    for (int i = 0; i < 22 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {8, 0.6f, -11.0f + i}, {0.3f, 1.2f, 1});
    for (int i = 0; i < 10 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {-8.0f + i, 0.6f, 3}, {1, 1.2f, 0.3f});
    for (int i = 0; i < 10 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Cube, wall, {i - 1.0f, 0.6f, -4}, {1, 1.2f, 0.3f});
    // Odd guards stand at z 6 and even ones at z -7. The fans below use the same formula for their
    // apex, so each starts under its guard; change both together.
    for (int i = 0; i < 10 && placed < 300; ++i, ++placed)
      Add(PrimitiveType::Capsule, guard, {-6.0f + 1.4f * i, 0.5f, (i % 2 ? 6.0f : -7.0f)}, {0.5f, 0.5f, 0.5f});
    Add(PrimitiveType::Capsule, spy, {0, 0.5f, -9}, {0.5f, 0.5f, 0.5f});
    ++placed;
    // 108 meshes stand by now (the floor, 96 walls, 10 guards and the spy), so 192 props fill up
    // to 300, 64 of each kind.
    for (int i = 0; placed < 300; ++i, ++placed) {
      // Scatters the props without a random generator, so every run draws the same picture. x
      // stays within -7 to 6.9 and z within -10 to 9.9; i = 4 gives 148 % 140 = 8, so x is -6.2,
      // and 212 % 200 = 12, so z is -8.8.
      float x = -7.0f + static_cast<float>((i * 37) % 140) / 10.0f,
            z = -10.0f + static_cast<float>((i * 53) % 200) / 10.0f;
      if (i % 3 == 0)
        Add(PrimitiveType::Cube, crate, {x, 0.25f, z}, {0.5f, 0.5f, 0.5f});
      else if (i % 3 == 1)
        Add(PrimitiveType::Cylinder, plate, {x, 0.02f, z}, {0.6f, 0.02f, 0.6f});
      else
        Add(PrimitiveType::Sphere, crate, {x, 0.2f, z}, {0.4f, 0.4f, 0.4f});
    }
    meshes = placed;

    for (int i = 0; i < 10; ++i) {
      Fan fan;
      fan.apex = {-6.0f + 1.4f * static_cast<float>(i), 0, (i % 2 ? 6.0f : -7.0f)};
      fan.heading = static_cast<float>(i) * 36.0f;
      fan.vertices.resize(99);
      // 99 vertices make 97 triangles around vertex 0, which is 291 indices. The last triangle is
      // 0, 97, 98.
      fan.triangles.resize(3 * 99 - 6);
      for (size_t k = 0; k + 2 < 99; ++k) {
        fan.triangles[3 * k] = 0;
        fan.triangles[3 * k + 1] = static_cast<int32_t>(k + 1);
        fan.triangles[3 * k + 2] = static_cast<int32_t>(k + 2);
      }
      GameObject* go = world.CreateGameObject("mesh");
      // The vertices already hold their x and z in the scene, so the object only lifts the fan
      // clear of the floor at y 0.
      go->transform()->set_position({0, 0.1f, 0});
      // Each fan needs its own mesh, as each gets different vertices, while the props share
      // theirs.
      fan.mesh = std::make_shared<Mesh>();
      go->AddComponent<MeshFilter>()->set_mesh(fan.mesh);
      go->AddComponent<MeshRenderer>()->set_sharedMaterial(fanMaterial);
      fans.push_back(std::move(fan));
    }
    // Until this call the fan meshes have no vertices, and the frame written by --save-frame would
    // lack them.
    RebuildFans(0);

    // 60 UI elements: a top bar, buttons, labels and a level strip.
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // Both anchors are the same point, so `size` is the element's full size and `pos` its offset
    // from that point. With the anchor at the top (y 1) a negative y goes down into the screen.
    auto element = [&](Vector2 anchor, Vector2 pos, Vector2 size) {
      GameObject* go = world.CreateGameObject("UI");
      go->transform()->SetParent(canvas->transform(), false);
      auto* rt = go->AddComponent<RectTransform>();
      rt->set_anchorMin(anchor);
      rt->set_anchorMax(anchor);
      rt->set_anchoredPosition(pos);
      rt->set_sizeDelta(size);
      return go;
    };
    int ui = 0;
    // A bar of 40 slivers, 18 wide and 24 apart, from x -470 to 466; the first 14 take the
    // stronger colour.
    for (int i = 0; i < 40; ++i, ++ui)
      element({0.5f, 1}, {-470.0f + 24.0f * static_cast<float>(i), -90}, {18, 30})
          ->AddComponent<Image>()
          ->set_color(i < 14 ? Color{1.0f, 0.8f, 0.3f, 1} : Color{1, 1, 1, 0.6f});
    for (int i = 0; i < 10; ++i, ++ui)
      element({0.5f, 0}, {-400.0f + 89.0f * static_cast<float>(i), 160}, {80, 80})
          ->AddComponent<Image>()
          ->set_color({0.3f, 0.6f, 0.95f, 0.9f});
    for (int i = 0; i < 10; ++i, ++ui) {
      auto* text = element({0.5f, 1}, {-300.0f + 60.0f * static_cast<float>(i), -160}, {60, 60})->AddComponent<Text>();
      text->set_text(std::to_string(i + 1));
      text->fontSize = 40;
    }
    uiElements = ui;
  }

  // Mesh and material are set as shared ones, so the 300 props use one mesh per shape and a
  // handful of materials.
  void Add(PrimitiveType type, const std::shared_ptr<Material>& m, Vector3 p, Vector3 s) {
    GameObject* go = world.CreateGameObject("Prop");
    go->AddComponent<MeshFilter>()->set_sharedMesh(Primitive(type));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    go->transform()->set_position(p);
    go->transform()->set_localScale(s);
  }

  // Creates each shape on first use and hands out the same mesh afterwards. The enum value is the
  // index, so a PrimitiveType of 6 or more would run past `primitives`.
  std::shared_ptr<Mesh> Primitive(PrimitiveType type) {
    auto& slot = primitives[static_cast<size_t>(type)];
    if (!slot) slot = Mesh::CreatePrimitive(type);
    return slot;
  }

  // Turns each fan by one degree per frame number from its own heading, so the vertices differ
  // from frame to frame and have to be sent anew.
  void RebuildFans(int frame) {
    for (Fan& fan : fans) {
      const float angle = 120, radius = 3.5f;
      const float heading = fan.heading + static_cast<float>(frame);
      fan.vertices[0] = fan.apex;
      for (size_t i = 1; i < fan.vertices.size(); ++i) {
        // Spoke 1 lies 60 degrees before the heading and each next one 1.2 further, so spoke 98
        // ends at 56.4 past it. Yaw 0 points along z, hence the sine for x and the cosine for z
        // below.
        float yaw = (heading + angle / 100.0f * static_cast<float>(i - 1) - angle / 2) * Mathf::Deg2Rad;
        // A ray that "hits" something shortens every seventh spoke, as walls do.
        float r = i % 7 == 0 ? radius * 0.6f : radius;
        fan.vertices[i] = fan.apex + Vector3{std::sin(yaw) * r, 0, std::cos(yaw) * r};
      }
      // Vertices go in first, so that the indices, up to 98, have something to refer to.
      fan.mesh->SetVertices(fan.vertices);
      fan.mesh->SetTriangles(fan.triangles);
    }
  }

  World world;
  std::shared_ptr<Mesh> primitives[6];
  std::shared_ptr<Material> fanMaterial;
  std::vector<Fan> fans;
  int meshes = 0, uiElements = 0;
};

// Globals because a benchmark function receives only its State; main fills both before running
// any. The front end is built on the level's world and must go first. Its later declaration
// ensures that at exit as well, since statics are destroyed in reverse order.
std::unique_ptr<Level> g_level;
std::unique_ptr<FrontEnd> g_frontEnd;

// 50 drawn objects (48 meshes, a line, a particle system), a camera, a light, a canvas of 10
// images; every further object up to `objects` is a waypoint, a tenth of them with a child.
class SparseScene {
 public:
  explicit SparseScene(int objects) {
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->AddComponent<Camera>();
    camera->transform()->set_position({0, 12, -10});
    camera->transform()->set_eulerAngles({50, 0, 0});
    world.CreateGameObject("Sun")->AddComponent<Light>()->transform()->set_eulerAngles({55, -30, 0});
    auto material = std::make_shared<Material>("Standard");
    auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // Eight columns and six rows, x from -6 to 5.9 and z from -4 to 4, all sharing one mesh and
    // one material.
    for (int i = 0; i < 48; ++i) {
      GameObject* go = world.CreateGameObject("Crate");
      go->AddComponent<MeshFilter>()->set_sharedMesh(cube);
      go->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
      go->transform()->set_position(
          {-6.0f + static_cast<float>(i % 8) * 1.7f, 0.5f, -4.0f + static_cast<float>(i / 8) * 1.6f});
    }
    world.CreateGameObject("Beam")->AddComponent<LineRenderer>()->positions = {{-5, 1, 0}, {5, 1, 0}};
    GameObject* sparks = world.CreateGameObject("Sparks");
    sparks->AddComponent<ParticleSystem>();
    sparks->AddComponent<ParticleSystemRenderer>();

    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 10; ++i) {
      GameObject* go = world.CreateGameObject("Button");
      go->transform()->SetParent(canvas->transform(), false);
      auto* rt = go->AddComponent<RectTransform>();
      rt->set_anchorMin({0.5f, 0});
      rt->set_anchorMax({0.5f, 0});
      rt->set_anchoredPosition({-400.0f + 89.0f * static_cast<float>(i), 160});
      rt->set_sizeDelta({80, 80});
      go->AddComponent<Image>()->set_color({0.3f, 0.6f, 0.95f, 0.9f});
    }

    drawn = 50;
    // The 3 are camera, light and canvas, the 10 its images, which makes 63. Asking for 50 objects
    // therefore adds no waypoints and leaves 63.
    int made = drawn + 3 + 10;
    for (int i = 0; made < objects; ++i, ++made) {
      GameObject* go = world.CreateGameObject("Waypoint");
      go->AddComponent<Waypoint>()->index = i;
      go->transform()->set_position({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
      // A child counts towards the total too, hence the increment inside the condition. If the
      // waypoint itself was the last object wanted, the test fails and no child is made, so the
      // total is met exactly.
      if (i % 10 == 0 && ++made < objects)
        world.CreateGameObject("Marker")->transform()->SetParent(go->transform(), false);
    }
    total = static_cast<int>(world.objects().size());
    // The only tick this scene gets, since the benchmark loop just draws.
    world.Tick(1.0f / 60.0f);
  }

  World world;
  int drawn = 0, total = 0;
};

// The scene and UI passes only: no Tick (Update hooks rightly grow with the objects that have
// them). Reading a pixel back waits for the drawing, so each iteration pays for its own.
void BM_SparseFrame(benchmark::State& state) {
  SparseScene scene(static_cast<int>(state.range(0)));
  // A renderer of its own, which needs a current GL context; main has opened the window before any
  // benchmark runs.
  gl::GlRenderer renderer;
  std::string error;
  if (!renderer.Init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int width = g_frontEnd->width(), height = g_frontEnd->height();
  UIDrawList ui;
  std::vector<uint8_t> pixel;
  for (auto _ : state) {
    renderer.RenderWorld(scene.world, width, height);
    BuildUIDrawList(scene.world, width, height, ui);
    renderer.DrawUI(ui, width, height);
    renderer.ReadPixels(1, 1, pixel);
  }
  state.counters["objects"] = scene.total;
  state.counters["drawn"] = scene.drawn;
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["uiQuads"] = static_cast<double>(ui.quads.size());
}
// Both sizes draw the same things and differ only in waypoints and markers, so a gap between their
// times is the cost of objects that are not drawn.
BENCHMARK(BM_SparseFrame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Times the fan rebuild, the drawing and the present, without a world tick.
void BM_LevelFrame(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) {
    g_level->RebuildFans(++frame);
    g_frontEnd->Render();
    g_frontEnd->Present();
  }
  state.counters["meshes"] = g_level->meshes;
  state.counters["fans"] = static_cast<double>(g_level->fans.size());
  state.counters["ui"] = g_level->uiElements;
  state.counters["drawCalls"] = g_frontEnd->lastDrawCalls();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe

int main(int argc, char** argv) {
  using namespace tiptoe;
  const char* saveFrame = nullptr;
  // Stops one short of the end, so --save-frame as the last argument, with no file after it, is
  // ignored. Given twice, the last one wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--save-frame") == 0) saveFrame = argv[i + 1];
  g_level = std::make_unique<Level>();
  WindowOptions options;
  options.hidden = true;
  // With vsync on, Present could wait for the display, and the benchmark would measure its refresh
  // rate.
  options.vsync = false;
  options.audio = false;
  std::string error;
  g_frontEnd = CreateWindowedFrontEnd(g_level->world, options, &error);
  // No window counts as a skip and returns 0, so a machine without a display does not report a
  // failure.
  if (!g_frontEnd) {
    std::printf("render_bench: skipped, no window: %s\n", error.c_str());
    g_level.reset();
    return 0;
  }
  g_frontEnd->PumpEvents();
  g_level->world.Tick(1.0f / 60.0f);
  // Leaves before any benchmark has turned the fans, so the picture shows them as RebuildFans(0)
  // placed them.
  if (saveFrame) {
    g_frontEnd->Render();
    if (!g_frontEnd->SaveScreenshot(saveFrame, &error)) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The front end goes before the level whose world it was created with.
  g_frontEnd.reset();
  g_level.reset();
  return 0;
}
