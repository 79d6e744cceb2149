/*
 * Drives a paged scroll view with pointer events, arrow keys and direct calls, and checks the
 * current page, the content position and the events it raises. The fixture subscribes a log before
 * any Build, so page creation and page changes are recorded in the order they happen. Pages are
 * copies of an inactive template, laid side by side one view width apart. A page turn changes the
 * current page at once, while the content slides there over later frames, so positions after a
 * drag are read only once those frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {

// Listens to a button through a registered method name. It writes to an int owned by the test, and
// that pointer must be set before the first click because Count does not check it.
class PageCounter : public Component {
  TIPTOE_COMPONENT(PageCounter, Component)

 public:
  void Count() { ++*clicks; }
  int* clicks = nullptr;
};
// AddListener is given the string "Count", so the method has to be registered under exactly that
// name.
TIPTOE_DEFINE_COMPONENT(PageCounter) { t.Method("Count", &PageCounter::Count); }

namespace {

struct PageLog {
  std::vector<std::pair<GameObject*, int>> created;
  std::vector<int> changed;
  void Created(GameObject* page, int index) { created.emplace_back(page, index); }
  void Changed(int page) { changed.push_back(page); }
};

class Pager : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeBox("Pages", canvas->gameObject(), {0, 0}, {800, 1000});
    view = rt->gameObject()->AddComponent<PagedScrollView>();
    view->onPageCreated.Subscribe(&log, &PageLog::Created);
    view->onPageChanged.Subscribe(&log, &PageLog::Changed);
    pageTemplate = MakeBox("Page", canvas->gameObject(), {0, 0}, {800, 1000})->gameObject();
    pageTemplate->AddComponent<Image>();
    // The template stays inactive so that it is not itself on screen among the pages; Build
    // activates the copies only.
    pageTemplate->SetActive(false);
    Layout();
  }
  // The view covers x 140..940, so a drag must start in that range to reach it. The way is cut
  // into four equal moves, for example 750, 700, 650 and 600 for a drag from 800 to 600, and no
  // frame passes in between.
  void Drag(float fromX, float toX) {
    events().PointerDown(1, {fromX, 960});
    for (int i = 1; i <= 4; ++i) events().PointerMove(1, {fromX + (toX - fromX) * i / 4.0f, 960});
    events().PointerUp(1, {toX, 960});
  }
  // 120 frames are enough for the content to come to rest within the tolerance the tests use.
  void Settle() {
    for (int i = 0; i < 120; ++i) Step();
  }

  PagedScrollView* view = nullptr;
  GameObject* pageTemplate = nullptr;
  PageLog log;
};

TEST_F(Pager, BuildMakesActivePagesSideBySideAndReportsEach) {
  view->Build(pageTemplate, 4);
  ASSERT_EQ(log.created.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log.created[i].second, i);
    EXPECT_EQ(log.created[i].first, view->page(i));
    EXPECT_TRUE(view->page(i)->activeInHierarchy());
  }
  EXPECT_FALSE(pageTemplate->activeSelf());
  // New pages get their places only in a layout pass, so positions are read after it.
  Layout();
  float x0 = view->page(0)->transform()->position().x;
  float x1 = view->page(1)->transform()->position().x;
  EXPECT_NEAR(x0, 540, 1e-3f);
  EXPECT_NEAR(x1 - x0, 800, 1e-3f);
  // Starting on page 0 is not reported as a change.
  EXPECT_TRUE(log.changed.empty());
  // A second build replaces the pages.
  GameObject* first = view->page(0);
  view->Build(pageTemplate, 2);
  EXPECT_EQ(view->pageCount(), 2);
  EXPECT_NE(view->page(0), first);
}

TEST_F(Pager, SwipesPastTheThresholdTurnThePageAndShortDragsSnapBack) {
  view->Build(pageTemplate, 4);
  Drag(800, 600);  // 200 of 800: a quarter page to the left
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(log.changed, (std::vector<int>{1}));
  Settle();
  EXPECT_NEAR(view->contentPosition(), -800, 0.5f);

  // 50 of 800 is about 6 percent of a page, below the threshold, so the content slides back to
  // page 1 at -800.
  Drag(600, 650);  // too short
  EXPECT_EQ(view->currentPage(), 1);
  Settle();
  EXPECT_NEAR(view->contentPosition(), -800, 0.5f);

  Drag(300, 800);  // back to the right
  EXPECT_EQ(view->currentPage(), 0);
  Drag(600, 900);  // nothing before the first page
  EXPECT_EQ(view->currentPage(), 0);
  // The snapped-back drag and the drag before the first page leave no entry, since the page stayed
  // the same.
  EXPECT_EQ(log.changed, (std::vector<int>{1, 0}));
}

TEST_F(Pager, ADragOverAButtonTurnsThePageWithoutAClick) {
  view->Build(pageTemplate, 2);
  // Added to the built page rather than the template, so only page 0 has a button; it covers x
  // 340..740.
  RectTransform* b = MakeBox("Buy", view->page(0), {0, 0}, {400, 400});
  b->gameObject()->AddComponent<Image>();
  Button* button = b->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto* counter = Make("Counter")->AddComponent<PageCounter>();
  counter->clicks = &clicks;
  button->onClick.AddListener(counter, "Count");
  events().PointerDown(1, {540, 960});
  EXPECT_TRUE(button->isPressed());
  // A move of 240, or 0.3 of a page, takes the press away from the button before the release,
  // which then turns the page instead of clicking.
  events().PointerMove(1, {300, 960});
  EXPECT_FALSE(button->isPressed());
  events().PointerUp(1, {300, 960});
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(clicks, 0);
  // Passing false jumps without sliding, which brings the button back under the pointer for the
  // next click.
  view->GoToPage(0, false);
  Click({540, 960});
  EXPECT_EQ(clicks, 1);  // a press that stays put still clicks
}

TEST_F(Pager, ArrowKeysAndCallsTurnPagesWithinRange) {
  view->Build(pageTemplate, 3);
  InputState& in = Input::state();
  // A new input frame ends the "just pressed" state of a key but not its held state, so each key
  // press below gets a frame of its own. Without that, one press would turn several pages.
  in.BeginFrame();
  in.KeyDown(KeyCode::RightArrow);
  UIEventSystem::ProcessFrame(world);
  in.BeginFrame();
  UIEventSystem::ProcessFrame(world);  // held, not pressed again
  EXPECT_EQ(view->currentPage(), 1);
  in.KeyUp(KeyCode::RightArrow);
  in.BeginFrame();
  in.KeyDown(KeyCode::LeftArrow);
  UIEventSystem::ProcessFrame(world);
  EXPECT_EQ(view->currentPage(), 0);
  // Index 7 is clamped to the last of three pages, 2, whose content position is -2 * 800.
  view->GoToPage(7, false);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_NEAR(view->contentPosition(), -1600, 1e-3f);
  // On the last page this does nothing and adds no entry to the log.
  view->NextPage();
  EXPECT_EQ(log.changed, (std::vector<int>{1, 0, 2}));
}

TEST_F(Pager, PagesOutsideTheViewNeitherShowForPressesNorTakeThem) {
  view->Build(pageTemplate, 2);
  RectTransform* b = MakeBox("Buy", view->page(1), {0, 0}, {400, 400});
  b->gameObject()->AddComponent<Image>();
  Button* button = b->gameObject()->AddComponent<Button>();
  Layout();
  // Page 1 lies right of the view, partly over the screen: its button is clipped away.
  events().PointerDown(1, {540 + 800, 960});
  EXPECT_FALSE(button->isPressed());
  events().PointerUp(1, {540 + 800, 960});
}

TEST_F(Pager, BadBuildRequestsAreErrorLines) {
  // The capture collects the expected errors so that they can be counted: one each for a null
  // template, a negative count and the first count above the limit.
  Log::StartCapture();
  view->Build(nullptr, 2);
  view->Build(pageTemplate, -1);
  view->Build(pageTemplate, PagedScrollView::kMaxPages + 1);
  auto lines = Log::StopCapture();
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(view->pageCount(), 0);
  EXPECT_TRUE(log.created.empty());
}

}  // namespace
}  // namespace tiptoe::testing
