/*
 * Checks two components that change how a screen is drawn between Enter and Exit.
 * UIRenderModeState shows its object and can move the root canvas from overlay to the main camera;
 * Exit hides the object and returns the canvas to overlay. ShaderState puts its own material on
 * the object's image and remembers the one it replaced, so that Exit can give it back. The tests
 * call Enter and Exit directly, without a state machine.
 */
#include "game/states/render_states.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

class RenderStates : public SceneFixture {
 protected:
  void SetUp() override {
    GameObject* cam = Make("Main Camera");
    // The tag marks this as the main camera, the one the canvas is expected to receive as its
    // worldCamera.
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<Camera>();
    root = Make("Canvas");
    canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    // The panel in between puts the screen two levels below the canvas, so looking at the direct
    // parent is not enough to find it.
    screen = Make("Screen", Make("Panel", root));
  }
  Camera* camera = nullptr;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  GameObject* screen = nullptr;
};

TEST_F(RenderStates, AnyModeButOverlaySwitchesTheRootCanvasToTheMainCamera) {
  auto* state = screen->AddComponent<UIRenderModeState>();
  // WorldSpace is included because it too ends up as ScreenSpaceCamera: the state does not copy
  // its own mode to the canvas.
  for (RenderMode mode : {RenderMode::ScreenSpaceCamera, RenderMode::WorldSpace}) {
    state->renderMode = mode;
    state->Enter(nullptr);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 20.0f);
    state->Exit(nullptr);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  }
  state->renderMode = RenderMode::ScreenSpaceOverlay;
  state->Enter(nullptr);
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
}

TEST_F(RenderStates, WithoutARootCanvasTheObjectIsStillShownAndHidden) {
  GameObject* loose = Make("Loose");
  auto* state = loose->AddComponent<UIRenderModeState>();
  // Hidden first, so that being active afterwards can only come from Enter.
  loose->SetActive(false);
  state->Enter(nullptr);
  EXPECT_TRUE(loose->activeSelf());
  state->Exit(nullptr);
  EXPECT_FALSE(loose->activeSelf());
}

TEST_F(RenderStates, ShaderStateSwapsTheImageMaterialAndGivesItBack) {
  auto original = std::make_shared<Material>();
  auto grey = std::make_shared<Material>("UI/Grayscale");
  auto* image = screen->AddComponent<Image>();
  image->material = original;
  auto* state = screen->AddComponent<ShaderState>();
  state->material = grey;
  state->Enter(nullptr);
  EXPECT_EQ(image->material, grey);
  EXPECT_TRUE(screen->activeSelf());
  state->Exit(nullptr);
  EXPECT_EQ(image->material, original);

  // Entered twice without an exit, it remembers its own material as the one to give back.
  state->Enter(nullptr);
  state->Enter(nullptr);
  state->Exit(nullptr);
  EXPECT_EQ(image->material, grey);
}

TEST_F(RenderStates, ShaderStateFallsBackToARawImageAndIgnoresObjectsWithoutImages) {
  auto grey = std::make_shared<Material>("UI/Grayscale");
  GameObject* rawHolder = Make("Raw");
  // With no Image on the object, the state takes the RawImage instead.
  auto* raw = rawHolder->AddComponent<RawImage>();
  auto* state = rawHolder->AddComponent<ShaderState>();
  state->material = grey;
  state->Enter(nullptr);
  EXPECT_EQ(raw->material, grey);
  state->Exit(nullptr);
  // The raw image had no material of its own, so null is what it gets back.
  EXPECT_EQ(raw->material, nullptr);

  GameObject* bare = Make("Bare");
  auto* none = bare->AddComponent<ShaderState>();
  none->material = grey;
  none->Enter(nullptr);
  none->Exit(nullptr);
  // Without an image there is no material to remember, and both calls must still go through.
  EXPECT_EQ(none->temp, nullptr);
}

}  // namespace
}  // namespace tiptoe::testing
