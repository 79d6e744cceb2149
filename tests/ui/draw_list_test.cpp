/*
 * Builds small canvas trees in code, flattens them with BuildUIDrawList and checks the resulting
 * quads: their order, window rectangles, texture coordinates, tints and clips. Tests change the
 * tree and build again, since a list shows the tree only as it was at that call. The first fixture
 * supplies a canvas and helpers for images; the second extends it with particle systems, and also
 * checks whether a particle renderer is marked as drawn by the UI for the current frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

// Rectangles go through scaling and rotation in floats, so they are compared to a hundredth of a
// pixel. `what` names the rectangle in a failure, as the reported line is in here and not in the
// test.
void ExpectRect(const UIRect& r, UIRect expected, const char* what) {
  EXPECT_NEAR(r.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(r.y, expected.y, 1e-2f) << what;
  EXPECT_NEAR(r.w, expected.w, 1e-2f) << what;
  EXPECT_NEAR(r.h, expected.h, 1e-2f) << what;
}

class DrawList : public UIFixture {
 protected:
  // The base set-up comes first, as the canvas is made with its helpers.
  void SetUp() override {
    UIFixture::SetUp();
    canvas = MakeCanvas();
  }
  // `min` and `max` are the anchors as fractions of the parent, and `size` is added to the span
  // between them. Anchors 0 to 1 across with a width of 0 therefore fill the parent's width, while
  // equal anchors make `size` the actual size.
  Image* MakeImage(const std::string& name, GameObject* parent, Vector2 min, Vector2 max, Vector2 pos, Vector2 size,
                   Vector2 pivot = {0.5f, 0.5f}) {
    return MakeRect(name, parent, min, max, pos, size, pivot)->gameObject()->AddComponent<Image>();
  }
  // Starts from an empty list each time, so quads of an earlier build never mix in. At the default
  // window size one canvas unit is one pixel.
  UIDrawList Build(int w = 1080, int h = 1920) {
    UIDrawList list;
    BuildUIDrawList(world, w, h, list);
    return list;
  }
  Canvas* canvas = nullptr;
};

// The canvas is 1080 x 1920 units, so in a 540 x 960 window the bar's 100 units become 50 pixels
// and its full width 540. Corner 0 is the top left and corner 2 the bottom right, with y growing
// downwards.
TEST_F(DrawList, QuadsAreInWindowPixelsFromTheTopLeft) {
  auto tex = std::make_shared<Texture>(4, 4, Color::white());
  Image* bar = MakeImage("TopBar", canvas->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
  bar->sprite = tex;
  bar->set_color({0.2f, 0.4f, 0.6f, 1});
  UIDrawList list = Build(540, 960);  // half the reference size: everything at half scale
  ASSERT_EQ(list.quads.size(), 1u);
  const UIQuad& q = list.quads[0];
  ExpectRect(q.rect, {0, 0, 540, 50}, "bar along the top edge");
  EXPECT_NEAR(q.corners[0].x, 0, 1e-3f);
  EXPECT_NEAR(q.corners[0].y, 0, 1e-3f);
  EXPECT_NEAR(q.corners[2].x, 540, 1e-3f);
  EXPECT_NEAR(q.corners[2].y, 50, 1e-3f);
  EXPECT_EQ(q.uv[0], (Vector2{0, 0}));  // the top-left pixel of the texture at the top-left corner
  EXPECT_EQ(q.uv[2], (Vector2{1, 1}));
  EXPECT_EQ(q.texture, tex);
  EXPECT_EQ(q.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_FALSE(q.clipped);
  EXPECT_EQ(q.planeDistance, 0);
}

// Each image has its own width, which identifies it in the list. The popup's image is created
// first but must come last, because the sorting order of its canvas outranks creation order.
TEST_F(DrawList, BackToFrontInHierarchyAndCanvasOrder) {
  Canvas* popup = MakeCanvas("Popup");
  popup->sortingOrder = 1;
  MakeImage("PopupBg", popup->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Image* parent = MakeImage("Panel", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
  MakeImage("Icon", parent->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  MakeImage("Badge", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  UIDrawList list = Build();
  ASSERT_EQ(list.quads.size(), 4u);
  float widths[4];
  for (int i = 0; i < 4; ++i) widths[i] = list.quads[i].rect.w;
  EXPECT_FLOAT_EQ(widths[0], 30);  // panel, then its child, then the later sibling, then the popup
  EXPECT_FLOAT_EQ(widths[1], 20);
  EXPECT_FLOAT_EQ(widths[2], 40);
  EXPECT_FLOAT_EQ(widths[3], 10);
}

// The image's own alpha is multiplied by that of both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
TEST_F(DrawList, CanvasGroupAlphasMultiplyAndHiddenThingsDrawNothing) {
  RectTransform* screen = MakeBox("Screen", canvas->gameObject(), {0, 0}, {500, 500});
  screen->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  RectTransform* panel = MakeBox("Panel", screen->gameObject(), {0, 0}, {400, 400});
  panel->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  Image* img = panel->gameObject()->AddComponent<Image>();
  img->set_color({1, 1, 1, 0.8f});
  UIDrawList list = Build();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_NEAR(list.quads[0].color.a, 0.2f, 1e-5f);

  screen->GetComponent<CanvasGroup>()->set_alpha(0);
  EXPECT_TRUE(Build().quads.empty());
  // Each way of hiding is undone before the next is tried, so an empty list can only come from the
  // one under test.
  screen->GetComponent<CanvasGroup>()->set_alpha(1);
  img->set_enabled(false);
  EXPECT_TRUE(Build().quads.empty());
  img->set_enabled(true);
  canvas->gameObject()->SetActive(false);
  EXPECT_TRUE(Build().quads.empty());
}

// The bar spans x 340 to 740 around the centre at 540. A quarter of its 400 pixels is 100,
// starting at 340 when filled from the left and at 740 - 100 = 640 from the right. The texture is
// cut by the same share rather than squeezed, so u ends at 0.25.
TEST_F(DrawList, FilledImagesAndRawImagesShowPartsOfTheirTextures) {
  Image* bar = MakeImage("Luck", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  bar->type = Image::ImageType::Filled;
  bar->set_fillAmount(0.25f);
  RawImage* icon = MakeRect("Icon", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {100, 100})
                       ->gameObject()
                       ->AddComponent<RawImage>();
  // Here y counts from the bottom of the texture, whereas v in the quads counts from the top, so
  // the lower half becomes v 0.5 to 1.
  icon->uvRect = {0.5f, 0, 0.5f, 0.5f};  // the lower-right quarter of the texture
  UIDrawList list = Build();
  ASSERT_EQ(list.quads.size(), 2u);
  ExpectRect(list.quads[0].rect, {340, 940, 100, 40}, "a quarter of the bar from the left");
  EXPECT_NEAR(list.quads[0].uv[2].x, 0.25f, 1e-5f);
  const UIQuad& q = list.quads[1];
  EXPECT_NEAR(q.uv[0].x, 0.5f, 1e-5f);  // top-left corner shows the middle of the texture
  EXPECT_NEAR(q.uv[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(q.uv[2].x, 1.0f, 1e-5f);  // bottom-right shows its last row
  EXPECT_NEAR(q.uv[2].y, 1.0f, 1e-5f);

  bar->fillOrigin = 1;
  ExpectRect(Build().quads[0].rect, {640, 940, 100, 40}, "from the right");
  // An empty fill yields no quad at all; the one left is the icon.
  bar->set_fillAmount(0);
  EXPECT_EQ(Build().quads.size(), 1u);
}

// Follows one image through a disabled button's tint and a quarter turn, then adds a clipping view
// beside it.
TEST_F(DrawList, TintsMaterialsRotationsAndClipsTravelWithTheQuads) {
  Image* img = MakeImage("Button", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto gray = std::make_shared<Material>();
  img->material = gray;
  Button* b = img->gameObject()->AddComponent<Button>();
  b->interactable = false;
  UIDrawList list = Build();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].material, gray);
  EXPECT_NEAR(list.quads[0].color.a, b->disabledColor.a, 1e-5f);

  // The quad's rectangle is the upright box around the turned corners, so 200 x 100 becomes 100 x
  // 200.
  img->transform()->set_localEulerAngles({0, 0, 90});
  list = Build();
  EXPECT_NEAR(list.quads[0].rect.w, 100, 1e-2f);
  EXPECT_NEAR(list.quads[0].rect.h, 200, 1e-2f);

  // The view has no image and adds no quad itself; it only clips its child. Its 300 pixels around
  // the centre (540, 960) start at 390 and 810.
  RectTransform* viewRt = MakeBox("Pages", canvas->gameObject(), {0, 0}, {300, 300});
  viewRt->gameObject()->AddComponent<PagedScrollView>();
  MakeImage("Inside", viewRt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  list = Build();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_TRUE(list.quads[1].clipped);
  ExpectRect(list.quads[1].clip, {390, 810, 300, 300}, "the view's rectangle");
}

// The widths again tell the images apart. The canvas at distance 100 comes before the one at 10,
// and the overlay, at distance 0, is drawn last, over both.
TEST_F(DrawList, CameraCanvasesDrawBehindOverlaysFarthestFirst) {
  Camera* cam = Make("Main Camera")->AddComponent<Camera>();
  Canvas* far = MakeCanvas("Far");
  far->renderMode = RenderMode::ScreenSpaceCamera;
  far->worldCamera = cam;
  far->planeDistance = 100;
  Canvas* near = MakeCanvas("Near");
  near->renderMode = RenderMode::ScreenSpaceCamera;
  near->worldCamera = cam;
  near->planeDistance = 10;
  MakeImage("Overlay", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  MakeImage("Near", near->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  MakeImage("Far", far->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
  // A world-space canvas is not part of this list: its image, 40 wide, must not add a fourth quad.
  Canvas* world3d = MakeCanvas("InWorld");
  world3d->renderMode = RenderMode::WorldSpace;
  MakeImage("Sign", world3d->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  UIDrawList list = Build();
  ASSERT_EQ(list.quads.size(), 3u);
  EXPECT_FLOAT_EQ(list.quads[0].rect.w, 30);
  EXPECT_FLOAT_EQ(list.quads[0].planeDistance, 100);
  EXPECT_FLOAT_EQ(list.quads[1].rect.w, 20);
  EXPECT_FLOAT_EQ(list.quads[2].rect.w, 10);
  EXPECT_FLOAT_EQ(list.quads[2].planeDistance, 0);
}

}  // namespace
}  // namespace tiptoe::testing

namespace tiptoe::testing {
namespace {

class UIParticles : public DrawList {
 protected:
  // One still particle, 40 canvas units wide, at (100, 200) from the canvas centre, fading to
  // transparent over its one-second life.
  ParticleSystem* MakeBurst(GameObject* parent, bool withRenderer = true) {
    GameObject* go = MakeBox("Burst", parent, {100, 200}, {10, 10})->gameObject();
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    // With no steady rate, the burst is the only source of particles. Zero speed and zero radius
    // keep its particle exactly at the emitter, so the tests can work out its rectangle.
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startSize = 40;
    ps->startLifetime = 1;
    ps->startColor = {1, 0.8f, 0.2f, 1};
    ps->endColor = {1, 1, 1, 0};
    ps->bursts = {{0, 1}};
    if (withRenderer) go->AddComponent<ParticleSystemRenderer>();
    ps->Stop();  // it played on being added; the tests play it themselves
    return ps;
  }
  // Finds the quads that are squares of the given width, to within 0.05 pixels. The pointers lead
  // into `list`, so it must outlive them, and the search has to be repeated whenever the list is
  // rebuilt.
  std::vector<const UIQuad*> Square(const UIDrawList& list, float width) {
    std::vector<const UIQuad*> found;
    for (const UIQuad& q : list.quads)
      if (std::fabs(q.rect.w - width) < 0.05f && std::fabs(q.rect.h - width) < 0.05f) found.push_back(&q);
    return found;
  }
};

TEST_F(UIParticles, AScreenCanvasDrawsItsParticlesInWindowPixelsAndClaimsThemFromTheScene) {
  ParticleSystem* ps = MakeBurst(canvas->gameObject());
  Step();
  // Play emits the burst at once. No frame runs before the list is built, so the particle still
  // has its full start colour.
  ps->Play();
  UIDrawList list = Build(540, 960);  // half scale: 20 pixels wide, 50 and 100 pixels from the centre
  std::vector<const UIQuad*> quads = Square(list, 20);
  ASSERT_EQ(quads.size(), 1u);
  // The canvas has y upwards and the window downwards, so 200 units up at half scale is 480 - 100.
  // Taking off half the particle's 20 pixels gives the corner (310, 370).
  ExpectRect(quads[0]->rect, {270 + 50 - 10, 480 - 100 - 10, 20, 20}, "the particle");
  EXPECT_FLOAT_EQ(quads[0]->color.a, 1);
  EXPECT_FLOAT_EQ(quads[0]->color.g, 0.8f);
  auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
  EXPECT_TRUE(renderer->drawnByUI(world.frameCount()));

  StepSeconds(0.5f);  // half its life: half faded
  list = Build(540, 960);
  quads = Square(list, 20);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0]->color.a, 0.5f, 0.05f);
  // Now 1.1 seconds old in all, past its one-second life.
  StepSeconds(0.6f);  // dead
  list = Build(540, 960);
  EXPECT_TRUE(Square(list, 20).empty());
}

// Three particle systems that must give no quads, each for its own reason: no renderer, a group
// with alpha 0, and no canvas above it.
TEST_F(UIParticles, NothingIsDrawnWithoutARendererOrUnderAFadedGroupOrOutsideACanvas) {
  ParticleSystem* bare = MakeBurst(canvas->gameObject(), false);
  GameObject* faded = MakeBox("Faded", canvas->gameObject(), {0, 0}, {10, 10})->gameObject();
  faded->AddComponent<CanvasGroup>()->set_alpha(0);
  ParticleSystem* hidden = MakeBurst(faded);
  GameObject* worldObject = Make("WorldBurst");
  auto* inWorld = worldObject->AddComponent<ParticleSystem>();
  auto* worldRenderer = worldObject->AddComponent<ParticleSystemRenderer>();
  inWorld->bursts = {{0, 3}};
  inWorld->Stop();
  Step();
  for (ParticleSystem* ps : {bare, hidden, inWorld}) ps->Play();
  // Makes sure there are live particles, otherwise the empty list would prove nothing about the
  // one outside the canvas.
  ASSERT_GT(inWorld->particleCount(), 0);
  UIDrawList list = Build();
  EXPECT_TRUE(list.quads.empty());
  // The faded one is still the UI's: the scene pass must not draw it at canvas coordinates.
  EXPECT_TRUE(hidden->GetComponent<ParticleSystemRenderer>()->drawnByUI(world.frameCount()));
  // With no canvas above it, this renderer must stay unclaimed, or the scene pass would leave its
  // particles out.
  EXPECT_FALSE(worldRenderer->drawnByUI(world.frameCount()));
}

}  // namespace
}  // namespace tiptoe::testing
