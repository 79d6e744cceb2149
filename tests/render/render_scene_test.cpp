/*
 * Loads scenes from JSON text and checks that render components get their authored fields, share
 * assets and report bad input. SetUp registers the render types and assets and points the
 * resources path at a temporary folder holding one material. Load() then parses the text into the
 * world and wakes the objects, after which the tests look them up by name. TearDown puts the old
 * path back before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/scene/scene_files.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

class RenderSceneTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    // Scene text names component types and assets by string, so both registrations come before any
    // load. They run again for each test in the process and must tolerate that.
    RegisterRenderTypes();
    RegisterRenderAssets();
    previous_ = Application::resourcesPath();
    root_ = std::filesystem::temp_directory_path() / ("tiptoe-render-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Materials");
    // The stream is a temporary, so the file is closed and complete before a scene refers to it.
    // The process id in the folder name keeps parallel runs apart.
    std::ofstream(root_ / "Materials/Wall.json") << R"({"shader": "Standard", "color": [0.9, 0.85, 0.8]})";
    Application::SetResourcesPath(root_);
  }
  void TearDown() override {
    Application::SetResourcesPath(previous_);
    std::filesystem::remove_all(root_);
  }
  // Returns false before AwakeLoaded() when the text is refused, so objects from a failed load are
  // not woken here. The error then holds the reason. The file name passed along is a label for
  // messages; no such file is written.
  bool Load(const std::string& text, std::string* error) {
    std::vector<GameObject*> roots;
    if (!SceneFiles::LoadSceneText(world, "Scenes/Test.json", text, roots, error)) return false;
    world.AwakeLoaded(roots);
    return true;
  }
  std::filesystem::path root_, previous_;
};

TEST_F(RenderSceneTest, ScenesAuthorCamerasMeshesMaterialsLinesParticlesAndPoses) {
  std::string error;
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 12, -6], "rotation": [60, 0, 0]},
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60.56, "clearColor": "#C2D4E0"}}]},
    {"name": "WallA", "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                     {"type": "MeshRenderer", "fields": {"material": "Materials/Wall"}}]},
    {"name": "WallB", "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                     {"type": "MeshRenderer", "fields": {"material": "Materials/Wall"}}]},
    {"name": "Beam", "components": [{"type": "LineRenderer", "fields": {"positions": [[0, 1, 0], [5, 1, 0]],
                                     "startWidth": 0.1, "endWidth": 0.1}}]},
    {"name": "Coins", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false,
                                      "bursts": [{"time": 0, "count": 12}]}},
                                     {"type": "ParticleSystemRenderer", "fields": {"lengthScale": 3}}]},
    {"name": "Switch", "components": [{"type": "Animator", "fields": {"bools": ["isON"],
        "poses": [{"parameter": "isON", "position": [0, -0.1, 0], "duration": 0}]}}]}
  ]})",
                   &error))
      << error;

  Camera* cam = Camera::main(world);
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.56f);
  auto* a = world.Find("WallA")->GetComponent<MeshRenderer>();
  auto* b = world.Find("WallB")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(a->sharedMaterial());
  // One asset per path and World: both walls share it.
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_NEAR(a->sharedMaterial()->color().g, 0.85f, 1e-5);
  // The cube has 24 vertices, not 8: each of its 6 faces has 4 of its own, so that normals can
  // differ at the shared corners.
  EXPECT_EQ(world.Find("WallA")->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 24);
  EXPECT_FLOAT_EQ(world.Find("Beam")->GetComponent<LineRenderer>()->startWidth, 0.1f);
  auto* coins = world.Find("Coins")->GetComponent<ParticleSystem>();
  // The scene turns playOnAwake off, so the system is idle until Play(), which fires the burst at
  // time 0 and yields 12 particles at once.
  EXPECT_FALSE(coins->isPlaying());
  coins->Play();
  EXPECT_EQ(coins->particleCount(), 12);
  EXPECT_FLOAT_EQ(world.Find("Coins")->GetComponent<ParticleSystemRenderer>()->lengthScale, 3);
  auto* animator = world.Find("Switch")->GetComponent<Animator>();
  animator->SetBool("isON", true);
  // The pose has duration 0, so a single step after setting the parameter is enough to reach y =
  // -0.1.
  Step();
  EXPECT_NEAR(animator->transform()->localPosition().y, -0.1f, 1e-5);

  // A copy shares the material asset until it asks for its own.
  GameObject* copy = world.Instantiate(*world.Find("WallA"));
  // This check must come before the next one, because material() puts a private copy into the slot
  // and sharedMaterial() would then return that copy.
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), a->sharedMaterial());
  EXPECT_NE(copy->GetComponent<MeshRenderer>()->material(), a->sharedMaterial());
}

TEST_F(RenderSceneTest, BadRenderFieldsNameTheFieldAndTheProblem) {
  // Each case is one component's JSON with a single bad value, paired with a fragment the error
  // has to contain, such as the asset name or the offending field.
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "MeshFilter", "fields": {"mesh": "Teapot"}})", "Teapot"},
      {R"({"type": "MeshRenderer", "fields": {"material": "Materials/Missing"}})", "Materials/Missing"},
      {R"({"type": "ParticleSystem", "fields": {"bursts": [{"time": -1, "count": 3}]}})", "burst time"},
      {R"({"type": "ParticleSystem", "fields": {"bursts": [{"count": 1000000000}]}})", "burst count"},
      {R"({"type": "Animator", "fields": {"poses": [{"position": [0, 1, 0]}]}})", "needs a \"parameter\""},
      {R"({"type": "Camera", "fields": {"clearFlags": "Skybox"}})", "Skybox"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The component is wrapped into a minimal scene with one object, so the error passes through
    // the whole scene loader. It must still name both the problem and the scene file.
    EXPECT_FALSE(Load(std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}", &error))
        << c.component;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.component << " -> " << error;
    EXPECT_NE(error.find("Scenes/Test.json"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tiptoe
