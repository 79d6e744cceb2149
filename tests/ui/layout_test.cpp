#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

// Depth is left out of the comparison, and the label tells apart several checks made in one loop.
void ExpectNear(Vector3 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class CanvasScaling : public UIFixture {};

TEST_F(CanvasScaling, TheReferenceLayoutScalesToTheWindow) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // The scale is the width ratio to 1080 and the height ratio to 1920, mixed by match. In the last
  // case the ratios are 1 and 0.5625, whose logarithms average to that of 0.75.
  const Case cases[] = {
      {1080, 1920, 0, 1},
      {540, 960, 0, 0.5f},
      {2160, 1920, 0, 2},                                                  // width decides
      {2160, 1920, 1, 1},                                                  // height decides
      {1080, 1080, 0.5f, std::exp2(0.5f * std::log2(1080.0f / 1920.0f))},  // blended in log space
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas("C", c.match);
    SetScreen(c.width, c.height);
    Layout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    auto* rt = canvas->GetComponent<RectTransform>();
    // The canvas measures itself in units, so size times scale must give back the window: 2160 x
    // 1920 at scale 2 is a canvas of 1080 x 960 units.
    EXPECT_NEAR(rt->size().x * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(rt->size().y * c.scale, static_cast<float>(c.height), 1e-2f);
    ExpectNear(canvas->transform()->position(), {c.width * 0.5f, c.height * 0.5f}, "canvas centre");
    // The canvas goes at once, so the next case lays out a world without it.
    world.DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(CanvasScaling, ConstantPixelSizeUsesItsFactorAndRejectsNonsense) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // A negative factor is replaced by 1, not clamped to a small value, so the canvas keeps a usable
  // size.
  scaler->scaleFactor = -1;
  Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // A zero reference would make the window ratios divide by zero; the scale falls back to 1 here
  // too.
  scaler->referenceResolution = {0, 0};
  Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

class Anchors : public UIFixture {};

TEST_F(Anchors, CornerAnchoredElementsStayInTheirCornersAtAnyWindowSize) {
  Canvas* canvas = MakeCanvas();
  // 100 x 100 in the upper-right corner, 50 units in from both edges.
  RectTransform* badge = MakeRect("Badge", canvas->gameObject(), {1, 1}, {1, 1}, {-50, -50}, {100, 100}, {1, 1});
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1080, 2340}}) {
    SetScreen(w, h);
    Layout();
    // The inset shrinks with the canvas: at 540 x 960 the scale is 0.5 and the upper-right corner
    // lands on (515, 935).
    float s = canvas->scaleFactor();
    auto corners = badge->GetWorldCorners();
    ExpectNear(corners[2], {w - 50 * s, h - 50 * s}, "upper-right corner");
    ExpectNear(corners[0], {w - 150 * s, h - 150 * s}, "lower-left corner");
  }
}

TEST_F(Anchors, StretchedElementsFollowTheirParentsSize) {
  Canvas* canvas = MakeCanvas();
  // The lower third of the screen, 20 units in from the sides.
  RectTransform* strip = MakeRect("Strip", canvas->gameObject(), {0, 0}, {1, 0.333333f}, {0, 0}, {-40, 0});
  Layout();
  // A stretched size is the anchor span times the parent's size plus sizeDelta: 1080 - 40 = 1040
  // wide, and a third of 1920 = 640 high. The wider tolerance on the height covers the rounded
  // 0.333333.
  EXPECT_NEAR(strip->size().x, 1040, 1e-2f);
  EXPECT_NEAR(strip->size().y, 640, 1e-1f);
  ExpectNear(strip->transform()->position(), {540, 320}, "strip centre");
  SetScreen(540, 960);
  Layout();
  EXPECT_NEAR(strip->size().x, 1040, 1e-2f);  // in canvas units the canvas keeps its width
  // The margin of 20 units is 10 pixels at half scale.
  ExpectNear(strip->GetWorldCorners()[0], {10, 0}, "strip lower-left");

  // The anchors stay where they are, so a fixed height of 100 has to be stored as the difference
  // to the 640 they span.
  strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_NEAR(strip->size().y, 100, 1e-2f);
  EXPECT_NEAR(strip->sizeDelta().y, 100 - 640, 1e-1f);
}

// The layout pass hands each element its parent's rectangle instead of asking up the hierarchy:
// every element of a deep nest, one below a plain object among them, and one moved to another
// parent, must stand exactly where its own Sync puts it.
TEST_F(Anchors, ALayoutPassPlacesDeepNestsAsEachElementsOwnSyncDoes) {
  Canvas* canvas = MakeCanvas();
  std::vector<RectTransform*> nest;
  GameObject* parent = canvas->gameObject();
  for (int i = 0; i < 6; ++i) {
    const float f = 0.1f * static_cast<float>(i);
    nest.push_back(MakeRect("Level" + std::to_string(i), parent, {f, 0.05f}, {1 - f / 2, 0.9f - f}, {3.5f * f, -7 + f},
                            {-11.25f + f, 13.5f}, {0.3f + f, 0.7f - f}));
    parent = nest.back()->gameObject();
  }
  GameObject* plain = Make("Plain", nest[2]->gameObject());
  nest.push_back(MakeRect("BelowPlain", plain, {0.2f, 0.2f}, {0.8f, 0.6f}, {5, 5}, {-3, 4}));
  nest.push_back(MakeRect("Moved", nest[4]->gameObject(), {0, 0}, {1, 1}, {1.5f, 2.5f}, {-6, -6}));
  nest.back()->transform()->SetParent(nest[1]->transform(), false);
  SetScreen(540, 960);
  Layout();
  std::vector<Vector3> laidOut;
  for (RectTransform* rt : nest) laidOut.push_back(rt->transform()->localPosition());
  for (size_t i = 0; i < nest.size(); ++i) {
    nest[i]->Sync();
    EXPECT_EQ(nest[i]->transform()->localPosition(), laidOut[i]) << nest[i]->gameObject()->name();
  }
}

TEST_F(Anchors, TransformMovesAndAnchoredPositionsStayInStep) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {0, 0}, {200, 300}, {100, 100});
  Layout();
  ExpectNear(panel->transform()->position(), {200, 300}, "placed by anchors");
  // Code (a tween, a label following a world object) moves the transform: the element follows.
  panel->transform()->set_localPosition({-14, 0, 0});
  // Local positions count from the canvas centre but this anchor is the lower-left corner, 540
  // units to the left, which gives 526. It is read before the next layout, so the move must show
  // at once.
  EXPECT_NEAR(panel->anchoredPosition().x, -14 + 540, 1e-3f);
  Layout();
  ExpectNear(panel->transform()->localPosition(), {-14, 0}, "kept after layout");
  // A resized parent keeps the anchored position, not the local one.
  SetScreen(2160, 1920);
  Layout();
  EXPECT_NEAR(panel->anchoredPosition().x, 526, 1e-3f);
  // At scale 2 the canvas is only 960 units high, so the kept anchored y of 960 now lies on the
  // upper edge of the window.
  ExpectNear(panel->transform()->position(), {526 * 2, 960 * 2}, "anchored position kept");
  // A world position set in screen points lands there.
  panel->transform()->set_position({700, 800, 0});
  Layout();
  ExpectNear(panel->transform()->position(), {700, 800}, "screen point kept");
}

TEST_F(Anchors, LocalScaleAndRotationShapeTheCorners) {
  Canvas* canvas = MakeCanvas();
  RectTransform* box = MakeBox("Box", canvas->gameObject(), {0, 0}, {100, 50});
  box->transform()->set_localScale({2, 2, 1});
  Layout();
  auto c = box->GetWorldCorners();
  // Scale works around the centre (540, 960): 100 x 50 becomes 200 x 100, so x runs from 440 to
  // 640 and y from 910 to 1010.
  ExpectNear(c[0], {440, 910}, "scaled lower-left");
  ExpectNear(c[2], {640, 1010}, "scaled upper-right");
  box->transform()->set_localEulerAngles({0, 0, 90});
  // The turned box spans x 490..590 and y 860..1060, which holds (580, 1050) but not (630, 1000).
  // No layout runs after the turn, so the test point must be checked against the current rotation.
  EXPECT_TRUE(box->ContainsWorldPoint({540 + 40, 960 + 90}));   // inside, once turned
  EXPECT_FALSE(box->ContainsWorldPoint({540 + 90, 960 + 40}));  // was inside before the turn
}

TEST_F(Anchors, AGridPlacesTheChildrenOfAPageInRowsAndUndoesCodeMoves) {
  Canvas* canvas = MakeCanvas();
  RectTransform* page = MakeBox("Page", canvas->gameObject(), {0, 0}, {500, 400});
  auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 20};
  grid->paddingLeft = grid->paddingRight = grid->paddingTop = grid->paddingBottom = 10;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i)
    cells.push_back(MakeBox("Skin" + std::to_string(i), page->gameObject(), {0, 0}, {10, 10}));
  cells[5]->transform()->set_localPosition({0, 0, 0});  // as the shop does with a new button
  Layout();
  // The page spans x 290..790 and y 760..1160; four 100-wide columns fit in 480.
  auto upperLeft = [](RectTransform* rt) { return rt->GetWorldCorners()[1]; };
  // Padding of 10 moves the first cell in from the page's upper-left corner (290, 1160), and each
  // further cell is 120 on, a cell plus its spacing. Index 5 is the second cell of the second row,
  // whatever position code gave it before.
  ExpectNear(upperLeft(cells[0]), {300, 1150}, "first cell");
  ExpectNear(upperLeft(cells[3]), {300 + 360, 1150}, "fourth cell");
  ExpectNear(upperLeft(cells[5]), {300 + 120, 1150 - 120}, "second row");
  // The grid's cell size replaces the 10 x 10 the child was made with.
  EXPECT_NEAR(cells[5]->size().x, 100, 1e-3f);

  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  Layout();
  // Three columns of 340 in 480 and two rows of 220 in 380: 70 and 80 to spare on each side.
  ExpectNear(upperLeft(cells[0]), {300 + 70, 1150 - 80}, "centred block");
  // Five cells still fill two rows of three columns, so the block keeps its offsets and cells[2]
  // moves up into the second column.
  cells[1]->gameObject()->SetActive(false);
  Layout();
  ExpectNear(upperLeft(cells[2]), {300 + 70 + 120, 1150 - 80}, "inactive children leave no gap");
}

}  // namespace
}  // namespace tiptoe::testing
