#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {

// Counts what a back button's click delivers.
class BackCounter : public Component {
  TIPTOE_COMPONENT(BackCounter, Component)

 public:
  void Clicked() { ++clicks; }
  int clicks = 0;
};

TIPTOE_DEFINE_COMPONENT(BackCounter) { t.Method("Clicked", &BackCounter::Clicked); }

namespace {

class BackKey : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    canvas = MakeCanvas();
  }
  // A 200 x 200 button at a canvas position, counted by its own counter.
  BackCounter* MakeButton(const std::string& name, GameObject* parent, Vector2 position, bool backKey) {
    RectTransform* rt = MakeBox(name, parent, position, {200, 200});
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->backKey = backKey;
    auto* counter = Make(name + "Counter")->AddComponent<BackCounter>();
    button->onClick.AddListener(counter, "Clicked");
    return counter;
  }
  // A full-screen panel that takes presses, as a popup's backdrop does.
  GameObject* MakePopup(const std::string& name) {
    RectTransform* rt = MakeRect(name, canvas->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject();
  }
  // One frame in which the key (or the pad's button) goes down.
  void Press(KeyCode key) {
    Input::state().BeginFrame();
    Input::state().KeyDown(key);
    events().Process();
    Input::state().BeginFrame();
    Input::state().KeyUp(key);
    events().Process();
  }

  Canvas* canvas = nullptr;
};

TEST_F(BackKey, EscapeAndThePadsBPressTheBackButtonOnce) {
  BackCounter* back = MakeButton("Back", canvas->gameObject(), {-300, 700}, true);
  BackCounter* play = MakeButton("Play", canvas->gameObject(), {0, 0}, false);
  Press(KeyCode::Escape);
  EXPECT_EQ(back->clicks, 1);
  EXPECT_EQ(play->clicks, 0);
  Input::state().BeginFrame();
  Input::state().GamepadButtonDown(GamepadButton::East);
  events().Process();
  EXPECT_EQ(back->clicks, 2);
  Press(KeyCode::Space);  // other keys are not the back key
  EXPECT_EQ(back->clicks, 2);
}

TEST_F(BackKey, ThePopupOnTopTakesTheKeyFromTheScreenBelow) {
  BackCounter* screenBack = MakeButton("ScreenBack", canvas->gameObject(), {-300, 700}, true);
  GameObject* popup = MakePopup("Popup");
  BackCounter* close = MakeButton("Close", popup, {300, 500}, true);
  Press(KeyCode::Escape);
  EXPECT_EQ(close->clicks, 1);
  EXPECT_EQ(screenBack->clicks, 0);
  popup->SetActive(false);  // closed: the screen's back button is reachable again
  Press(KeyCode::Escape);
  EXPECT_EQ(screenBack->clicks, 1);
}

TEST_F(BackKey, NothingHappensWhenNoBackButtonCanBeReached) {
  BackCounter* screenBack = MakeButton("ScreenBack", canvas->gameObject(), {-300, 700}, true);
  // A popup that asks for a decision has no back button: the one below stays out of reach.
  GameObject* popup = MakePopup("Decision");
  MakeButton("Claim", popup, {0, 0}, false);
  Press(KeyCode::Escape);
  EXPECT_EQ(screenBack->clicks, 0);
  popup->SetActive(false);
  // A back button that cannot be pressed now is not pressed by the key either.
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Press(KeyCode::Escape);
  EXPECT_EQ(screenBack->clicks, 0);
}

}  // namespace
}  // namespace tiptoe::testing
