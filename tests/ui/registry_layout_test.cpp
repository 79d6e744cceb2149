// Layout starts from the canvas registry: what it lays out, and in which order, must be what the
// canvases' documented order says whatever order they were enabled in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;

class RegistryLayoutTest : public UIFixture {
 protected:
  // Runs a real layout pass at the current screen size and keeps the order and any repeats of its
  // elements, so callers can check both sequence and count.
  std::vector<GameObject*> LaidOut() {
    std::vector<GameObject*> objects;
    for (const UIElement& e : LayoutUI(world, Screen::width(), Screen::height())) objects.push_back(e.object);
    return objects;
  }
  // Lays out afresh on each call, so it reflects enabling and disabling done just before.
  bool LaidOut(GameObject* go) {
    auto all = LaidOut();
    return std::find(all.begin(), all.end(), go) != all.end();
  }
};

TEST_F(RegistryLayoutTest, CanvasesOfEqualSortingOrderKeepSceneOrderAfterReEnabling) {
  Canvas* a = MakeCanvas("a");
  Canvas* b = MakeCanvas("b");
  Canvas* c = MakeCanvas("c");
  Canvas* front = MakeCanvas("front");
  front->sortingOrder = 1;
  Canvas* back = MakeCanvas("back");
  back->sortingOrder = -1;
  a->set_enabled(false);
  a->set_enabled(true);
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  // The registry appends on enabling, so a canvas switched off and on moves to the end: a, b, c,
  // front, back becomes b, c, front, back, a, and then c, front, back, a, b.
  EXPECT_THAT(RegistryOf<Canvas>(world).items(), ElementsAre(c, front, back, a, b));
  // Draw order sorts by sortingOrder first and falls back on scene order for equals, so a, b and c
  // keep their places although the registry now lists c before them.
  EXPECT_THAT(ScreenCanvasesInDrawOrder(world), ElementsAre(back, a, b, c, front));

  // Inside a canvas the hierarchy decides, however the children were enabled.
  RectTransform* first = MakeBox("first", c->gameObject(), {0, 0}, {100, 100});
  RectTransform* second = MakeBox("second", c->gameObject(), {0, 0}, {100, 100});
  // Re-enabling would put this child behind its sibling if the order of enabling counted.
  first->gameObject()->SetActive(false);
  first->gameObject()->SetActive(true);
  auto all = LaidOut();
  auto at = [&](GameObject* go) { return std::find(all.begin(), all.end(), go) - all.begin(); };
  // A parent comes before its children, siblings follow in hierarchy order, and the whole canvas
  // ends before the next one begins.
  EXPECT_LT(at(c->gameObject()), at(first->gameObject()));
  EXPECT_LT(at(first->gameObject()), at(second->gameObject()));
  EXPECT_LT(at(second->gameObject()), at(front->gameObject()));
}

TEST_F(RegistryLayoutTest, DisabledDestroyedAndNestedCanvasesAreNotLaidOutOnTheirOwn) {
  Canvas* hud = MakeCanvas("hud");
  GameObject* badge = MakeBox("badge", hud->gameObject(), {0, 0}, {50, 50})->gameObject();
  badge->AddComponent<Image>();
  // A canvas below another is drawn by the root one, once.
  Canvas* inner = badge->AddComponent<Canvas>();
  EXPECT_THAT(ScreenCanvasesInDrawOrder(world), ElementsAre(hud));
  auto all = LaidOut();
  // With its own canvas still enabled, badge could be reached twice, as a root and as a child of
  // hud; one entry shows that only the root's walk counts.
  EXPECT_EQ(std::count(all.begin(), all.end(), badge), 1);
  inner->set_enabled(false);
  EXPECT_TRUE(LaidOut(badge));  // still drawn by its root canvas

  // Switching off the root canvas takes its whole subtree out of the layout, although the objects
  // themselves stay active.
  hud->set_enabled(false);
  EXPECT_FALSE(LaidOut(badge));
  EXPECT_FALSE(LaidOut(hud->gameObject()));
  hud->set_enabled(true);
  EXPECT_TRUE(LaidOut(badge));

  Canvas* pause = MakeCanvas("pause");
  // Destroy waits for the end of the frame, so the object is still laid out until Step finishes
  // that frame and the canvas leaves the list.
  world.Destroy(pause->gameObject());
  EXPECT_TRUE(LaidOut(pause->gameObject()));  // until the end of the frame
  Step();
  EXPECT_THAT(ScreenCanvasesInDrawOrder(world), ElementsAre(hud));
}

TEST_F(RegistryLayoutTest, OnlyEnabledPageViewsTakeTheArrowKeys) {
  Canvas* canvas = MakeCanvas();
  auto makeView = [&](const std::string& name) {
    GameObject* go = MakeBox(name, canvas->gameObject(), {0, 0}, {400, 400})->gameObject();
    auto* view = go->AddComponent<PagedScrollView>();
    GameObject* page = Make(name + " page");
    page->AddComponent<RectTransform>();
    // Both views get three pages, so each has room to turn right and only the enabled state can
    // explain a difference.
    view->Build(page, 3);
    return view;
  };
  PagedScrollView* shown = makeView("shown");
  PagedScrollView* hidden = makeView("hidden");
  // Only the component is disabled; its object and built pages remain, so the key handling has to
  // look at the view's own enabled state.
  hidden->set_enabled(false);
  // The frame is opened before the key goes down, so the press counts as new when the events are
  // processed.
  Input::state().BeginFrame();
  Input::state().KeyDown(KeyCode::RightArrow);
  UIEventSystem::ProcessFrame(world);
  EXPECT_EQ(shown->currentPage(), 1);
  EXPECT_EQ(hidden->currentPage(), 0);
}

}  // namespace
}  // namespace tiptoe::testing
