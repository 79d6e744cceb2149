/*
 * Sends presses, releases and whole input frames at buttons on a canvas and counts the clicks that
 * arrive. A click travels from the event system to the topmost raycast target, then to its button
 * and through the button's onClick to a ClickCounter method found by name. Tests that need to tell
 * buttons apart give each its own counter. Pointer positions are screen pixels with the centre at
 * (540, 960), so a button made at canvas position (0, 0) covers x from 440 to 640.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {

// Counts the clicks a button's level-bound event delivers.
class ClickCounter : public Component {
  TIPTOE_COMPONENT(ClickCounter, Component)

 public:
  void Clicked() { ++clicks; }
  int clicks = 0;
};

// Makes the method reachable by its string name. MakeButton passes the same string to AddListener,
// so the two must stay equal or clicks would not be delivered.
TIPTOE_DEFINE_COMPONENT(ClickCounter) { t.Method("Clicked", &ClickCounter::Clicked); }

namespace {

class PointerEvents : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    canvas = MakeCanvas();
    // The shared counter receives the clicks of every button made without a counter of its own.
    counter = Make("Counter")->AddComponent<ClickCounter>();
  }
  // A 200 x 200 button centred at the given canvas position whose click goes to `counter` under
  // the operation name; its clicks are counted per button through distinct counters.
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, ClickCounter* to = nullptr) {
    RectTransform* rt = MakeBox(name, parent, position, {200, 200});
    // The image gives the button a graphic that a press can hit.
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(to ? to : counter, "Clicked");
    return b;
  }
  Vector2 Centre() const { return {540, 960}; }

  Canvas* canvas = nullptr;
  ClickCounter* counter = nullptr;
};

TEST_F(PointerEvents, AClickRaisesTheButtonsLevelEvent) {
  MakeButton("Play", canvas->gameObject(), {0, 0});
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
  Click({540 + 150, 960});  // beside it
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(PointerEvents, ThePressGoesToTheTopmostElementOnly) {
  auto* behind = Make("BehindCounter")->AddComponent<ClickCounter>();
  MakeButton("Under", canvas->gameObject(), {0, 0}, behind);
  MakeButton("Over", canvas->gameObject(), {50, 0});  // later sibling: drawn over
  // The lower button spans 440 to 640 and the upper one 490 to 690. At 560 both are under the
  // pointer, while 460 lies left of the upper one.
  Click({540 + 20, 960});
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(behind->clicks, 0);
  Click({540 - 80, 960});  // only the lower button is there
  EXPECT_EQ(behind->clicks, 1);
}

TEST_F(PointerEvents, CanvasesAboveTakePressesFirstWhateverTheirSceneOrder) {
  auto* low = Make("LowCounter")->AddComponent<ClickCounter>();
  Canvas* top = MakeCanvas("Popup");
  // Both buttons cover the same spot, so the higher sortingOrder alone decides, against the
  // creation order.
  top->sortingOrder = 5;
  MakeButton("PopupButton", top->gameObject(), {0, 0});
  MakeButton("HudButton", canvas->gameObject(), {0, 0}, low);  // made later, sorted lower
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(low->clicks, 0);
}

TEST_F(PointerEvents, CanvasGroupsDecideWhatPassesAndWhatReacts) {
  auto* behind = Make("BehindCounter")->AddComponent<ClickCounter>();
  MakeButton("Behind", canvas->gameObject(), {0, 0}, behind);
  // The popup box has no image and so catches nothing itself; just the button inside it can be
  // hit.
  RectTransform* popup = MakeBox("Popup", canvas->gameObject(), {0, 0}, {600, 600});
  auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
  MakeButton("Front", popup->gameObject(), {0, 0});

  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);

  // The three cases separate being hit from reacting. A press that stops at a non-interactable
  // button is used up, whereas one that passes a group without blocksRaycasts goes on to the
  // button behind.
  group->interactable = false;  // still hit, so it shields what is behind, but does not react
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(behind->clicks, 0);

  group->blocksRaycasts = false;  // presses pass through the whole branch
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(behind->clicks, 1);

  group->blocksRaycasts = true;
  group->interactable = true;
  // Alpha 0 stops drawing but not hits, so hiding a screen by fading needs blocksRaycasts or
  // interactable turned off as well.
  group->set_alpha(0);  // invisible but present, as a faded-out screen is
  Click(Centre());
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(PointerEvents, AGroupIgnoringItsParentsReactsUnderANonInteractableParent) {
  RectTransform* screen = MakeBox("Screen", canvas->gameObject(), {0, 0}, {1000, 1000});
  screen->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  RectTransform* island = MakeBox("Island", screen->gameObject(), {0, 0}, {400, 400});
  // The island does not inherit the screen's interactable = false; without this flag the button
  // would be dead.
  island->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  Button* b = MakeButton("B", island->gameObject(), {0, 0});
  EXPECT_TRUE(b->IsInteractable());
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(PointerEvents, NonTargetGraphicsAndInactiveObjectsDoNotCatchPresses) {
  MakeButton("B", canvas->gameObject(), {0, 0});
  RectTransform* label = MakeBox("Label", canvas->gameObject(), {0, 0}, {400, 400});
  auto* overlay = label->gameObject()->AddComponent<Image>();
  // The label is a later sibling and covers the button completely, so it decides who gets the
  // press as long as it is a raycast target on an active object.
  overlay->raycastTarget = false;
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);
  overlay->raycastTarget = true;
  Click(Centre());
  EXPECT_EQ(counter->clicks, 1);  // the overlay image now shields the button
  label->gameObject()->SetActive(false);
  Click(Centre());
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(PointerEvents, AClickNeedsTheReleaseOverThePressedButtonAndAnInteractableOne) {
  Button* b = MakeButton("B", canvas->gameObject(), {0, 0});
  // Down and up are sent separately here so that the state between them can be checked. The
  // release at (100, 100) is outside the button, which clears the pressed state without a click.
  events().PointerDown(-1, Centre());
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->GetComponent<Image>()->tint(), b->pressedColor);  // the pressed look
  events().PointerUp(-1, {100, 100});
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_FALSE(b->isPressed());

  b->interactable = false;
  Click(Centre());
  EXPECT_EQ(counter->clicks, 0);
  // The pressed look was there right after the press; the disabled tint is read after a layout
  // pass.
  Layout();
  EXPECT_EQ(b->GetComponent<Image>()->tint(), b->disabledColor);
}

TEST_F(PointerEvents, TheFrameInputReachesButtonsFromTheMouseAndFromTouches) {
  MakeButton("B", canvas->gameObject(), {0, 0});
  InputState& in = Input::state();
  // BeginFrame drops the previous frame's button edges, so it has to come before the new events of
  // each frame. Press and release fall into separate frames here, and the held state must survive
  // between them.
  in.BeginFrame();
  in.MouseMove(Centre());
  in.MouseButtonDown(0);
  UIEventSystem::ProcessFrame(world);
  Step();
  in.BeginFrame();
  in.MouseButtonUp(0);
  UIEventSystem::ProcessFrame(world);
  Step();
  EXPECT_EQ(counter->clicks, 1);

  in.BeginFrame();
  in.TouchDown(4, Centre());
  in.TouchUp(4, Centre());  // a tap within one frame
  UIEventSystem::ProcessFrame(world);
  // The tap is delivered by ProcessFrame itself, as the count is read before another Step.
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(PointerEvents, WithoutAnExplicitPassTheFrameStillDeliversTheClick) {
  MakeButton("B", canvas->gameObject(), {0, 0});
  InputState& in = Input::state();
  in.BeginFrame();
  in.MouseMove(Centre());
  in.MouseButtonDown(0);
  in.MouseButtonUp(0);
  // No ProcessFrame call follows. Asking for the system is enough for Step to handle the frame's
  // input, and the press and release of that single frame still make one click.
  world.GetSystem<UIEventSystem>();
  Step();
  EXPECT_EQ(counter->clicks, 1);
  // Clears the edges of the last frame; the same release must not be counted again.
  in.BeginFrame();
  Step();  // the next frame: the button was released, nothing more happens
  EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
}  // namespace tiptoe::testing
