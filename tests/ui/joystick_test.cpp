/*
 * Drives the on-screen joystick with simulated pointers, keys and gamepad axes and checks the
 * direction it reports. The fixture builds a canvas with an area, a ring and a knob, and
 * subscribes a listener that reads the direction inside each notification, so a test sees whether
 * the value changed before or after it was told. Pointer events act at once, while keys and the
 * stick take effect only when a test runs Frame(). Layout must have run before a test reads world
 * positions or presses at them.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

// What a steering component sees at each notification: the value at that moment.
struct Listener {
  // One entry per notification: the size counts how often it was told, and the entry holds the
  // direction read at that moment.
  std::vector<Vector2> starts, ends;
  // Must be set before the first notification, since both handlers dereference it.
  Joystick* joystick = nullptr;
  void OnMoveStart() { starts.push_back(joystick->Direction()); }
  void OnMoveEnd() { ends.push_back(joystick->Direction()); }
};

void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class JoystickTest : public UIFixture {
 protected:
  // The base fixture goes first because it prepares the world the canvas is made in. Layout() goes
  // last, so that the ring has its world position before a test presses.
  void SetUp() override {
    UIFixture::SetUp();
    Canvas* canvas = MakeCanvas();
    // The area: the lower half of the screen. Ring of radius 100 at rest near the bottom.
    RectTransform* area = MakeRect("JoystickArea", canvas->gameObject(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    // The radius is half the ring's width: 200 / 2 = 100. A drag of 50 units at scale 1 is
    // therefore a direction of 0.5.
    ring = MakeRect("Ring", area->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 300}, {200, 200});
    knob = MakeBox("Knob", ring->gameObject(), {0, 0}, {80, 80});
    joystick = area->gameObject()->AddComponent<Joystick>();
    joystick->background = ring;
    joystick->handle = knob;
    listener.joystick = joystick;
    // The subscription holds the address of a fixture member, so it has to be cleared before the
    // fixture is destroyed.
    joystick->onMoveStart.Subscribe(&listener, &Listener::OnMoveStart);
    joystick->onMoveEnd.Subscribe(&listener, &Listener::OnMoveEnd);
    Layout();
  }
  // Asks Instance() instead of using the joystick field, because a test may have destroyed the
  // object and left that field dangling.
  void TearDown() override {
    // The listener goes before the world, whose end releases a held joystick.
    if (Joystick* j = Joystick::Instance()) j->onMoveStart.Clear(), j->onMoveEnd.Clear();
    UIFixture::TearDown();
  }
  // One frame of the game loop. BeginFrame() comes last, so that key changes a test makes before
  // calling Frame() are still there when the step reads them. Held keys stay held across it.
  void Frame() {
    UIEventSystem::ProcessFrame(world);
    Step();
    Input::state().BeginFrame();
  }

  RectTransform* ring = nullptr;
  RectTransform* knob = nullptr;
  Joystick* joystick = nullptr;
  Listener listener;
};

// Calls Shape() directly, without any pointer. Raw values are in radii, so {3, 4} has length 5 and
// comes out as {0.6, 0.8}. With x snapping, {0.5, 0.1} first becomes {1, 0.1} and is then divided
// by its length, the root of 1.01.
TEST_F(JoystickTest, ShapingKeepsTheValueInTheUnitDiscOutsideTheDeadZone) {
  struct Case {
    float deadZone;
    bool snapX, snapY;
    Joystick::AxisOptions axes;
    Vector2 raw, expected;
  };
  using A = Joystick::AxisOptions;
  // Each component of {1, 1} once shortened to length 1, about 0.7071.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {0, false, false, A::Both, {0.3f, -0.4f}, {0.3f, -0.4f}},
      {0, false, false, A::Both, {3, 4}, {0.6f, 0.8f}},     // beyond the ring: length 1
      {0.2f, false, false, A::Both, {0.1f, 0.1f}, {0, 0}},  // inside the dead zone
      {0.2f, false, false, A::Both, {0.3f, 0}, {0.3f, 0}},  // outside it: unchanged
      {0, true, false, A::Both, {0.5f, 0.1f}, {1 / std::sqrt(1.01f), 0.1f / std::sqrt(1.01f)}},  // x snapped to full
      {0, true, false, A::Both, {0.05f, 0.5f}, {0, 0.5f}},  // near vertical: x snapped to 0
      {0, true, true, A::Both, {0.5f, 0.45f}, {d, d}},      // diagonal, shortened to length 1
      {0, true, true, A::Both, {-0.2f, 0.9f}, {0, 1}},
      {0, true, true, A::Both, {0.9f, -0.3f}, {1, 0}},
      {0, false, false, A::Horizontal, {0.5f, 0.5f}, {0.5f, 0}},
      {0, false, false, A::Vertical, {0.5f, -0.5f}, {0, -0.5f}},
      {0, false, false, A::Both, {NAN, 0.5f}, {0, 0}},
  };
  // All the cases share one joystick, so each sets all four options and inherits nothing from the
  // case before.
  for (const Case& c : cases) {
    joystick->deadZone = c.deadZone;
    joystick->snapX = c.snapX;
    joystick->snapY = c.snapY;
    joystick->axisOptions = c.axes;
    Vector2 v = joystick->Shape(c.raw);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.raw.x << "," << c.raw.y;
    // The margin allows for float rounding. A NaN length would fail here too, since comparisons
    // with NaN are false.
    EXPECT_LE(v.magnitude(), 1.0f + 1e-5f);
  }
}

TEST_F(JoystickTest, APressPlacesTheRingAndDraggingMovesTheKnob) {
  Vector2 press{300, 500};
  events().PointerDown(7, press);
  // The press is a screen point, so it is compared with the ring's world position, not its
  // anchored one.
  ExpectVec({ring->transform()->position().x, ring->transform()->position().y}, press, "ring under the finger");
  ASSERT_EQ(listener.starts.size(), 1u);
  ExpectVec(listener.starts[0], {0, 0}, "a floating press starts at rest");
  events().PointerMove(7, {350, 500});
  ExpectVec(joystick->Direction(), {0.5f, 0}, "half a radius right");
  ExpectVec(knob->anchoredPosition(), {50, 0}, "knob follows");
  // 400 units below the centre is four radii, so only the direction is kept.
  events().PointerMove(7, {300, 100});
  ExpectVec(joystick->Direction(), {0, -1}, "clamped to the ring");
  events().PointerUp(7, {300, 100});
  ASSERT_EQ(listener.ends.size(), 1u);
  // The listener read this inside the notification, so the value has to be reset before onMoveEnd
  // is raised.
  ExpectVec(listener.ends[0], {0, 0}, "value is zero when the end is told");
  ExpectVec(ring->anchoredPosition(), {0, 300}, "ring back at rest");
  ExpectVec(knob->anchoredPosition(), {0, 0}, "knob centred");
}

TEST_F(JoystickTest, ARingHiddenAtRestShowsOnlyWhileHeld) {
  auto* ringImage = ring->gameObject()->AddComponent<Image>();
  auto* knobImage = knob->gameObject()->AddComponent<Image>();
  joystick->hideAtRest = true;
  // hideAtRest and the images arrive after SetUp already enabled the joystick, so it is switched
  // off and on to apply them at rest.
  joystick->set_enabled(false);
  joystick->set_enabled(true);
  EXPECT_FALSE(ringImage->enabled());
  EXPECT_FALSE(knobImage->enabled());
  events().PointerDown(7, {300, 500});
  EXPECT_TRUE(ringImage->enabled());
  EXPECT_TRUE(knobImage->enabled());
  events().PointerUp(7, {300, 500});
  EXPECT_FALSE(ringImage->enabled());
  Input::state().KeyDown(KeyCode::W);
  Frame();
  EXPECT_GT(joystick->Direction().y, 0.9f);
  EXPECT_FALSE(knobImage->enabled()) << "keys steer without showing the ring";
}

// Images without a sprite are given generated ones, checked here by sampling alpha at a few
// telling pixels. A sprite set by the scene must survive.
TEST_F(JoystickTest, PlainImagesDrawAsARingAndARoundKnobAndGivenPicturesStay) {
  auto* ringImage = ring->gameObject()->AddComponent<Image>();
  auto* knobImage = knob->gameObject()->AddComponent<Image>();
  events().PointerDown(7, {300, 500});
  // An assertion that stops the test, because both sprites are dereferenced next.
  ASSERT_TRUE(ringImage->sprite && knobImage->sprite);
  const Texture& ringLook = *ringImage->sprite;
  const Texture& knobLook = *knobImage->sprite;
  const int n = ringLook.width(), middle = n / 2;
  EXPECT_EQ(ringLook.GetPixel(0, 0).a, 0.0f) << "the ring's corner is see-through";
  EXPECT_GT(ringLook.GetPixel(middle, 3).a, 0.95f) << "its band is solid";
  EXPECT_LT(ringLook.GetPixel(middle, middle).a, 0.5f) << "its inside shows the level";
  EXPECT_EQ(knobLook.GetPixel(0, knobLook.height() - 1).a, 0.0f) << "the knob's corner is see-through";
  EXPECT_GT(knobLook.GetPixel(knobLook.width() / 2, knobLook.height() / 2).a, 0.95f) << "the knob is a solid disc";
  events().PointerUp(7, {300, 500});

  auto own = std::make_shared<Texture>(4, 4, Color::white());
  knobImage->sprite = own;
  // Enabling again gives the joystick its chance to replace the sprite; the check compares
  // pointers, so an equal-looking copy would fail.
  joystick->set_enabled(false);
  joystick->set_enabled(true);
  EXPECT_EQ(knobImage->sprite, own) << "a picture the scene gives is kept";
}

// With floating off, the ring stays put and the press itself is an offset: {60, 80} over a radius
// of 100 gives {0.6, 0.8}, exactly length 1.
TEST_F(JoystickTest, AFixedJoystickTakesThePressPositionAsInputBeforeTellingTheStart) {
  joystick->floating = false;
  Vector2 centre{ring->transform()->position().x, ring->transform()->position().y};
  events().PointerDown(1, centre + Vector2{60, 80});
  ASSERT_EQ(listener.starts.size(), 1u);
  ExpectVec(listener.starts[0], {0.6f, 0.8f}, "press position already taken");
}

TEST_F(JoystickTest, OnlyPressesInTheAreaAndNotUnderButtonsSteer) {
  // The area ends at half of 1920, so y = 1500 lies above it.
  events().PointerDown(1, {540, 1500});  // upper half: no joystick there
  EXPECT_TRUE(listener.starts.empty());
  events().PointerUp(1, {540, 1500});

  // A button over the area keeps its presses.
  RectTransform* b = MakeBox("Pause", joystick->gameObject(), {0, 0}, {200, 200});
  b->gameObject()->AddComponent<Image>();
  b->gameObject()->AddComponent<Button>();
  // The button was just added, so its world position is valid only after another layout.
  Layout();
  Vector3 p = b->transform()->position();
  events().PointerDown(2, {p.x, p.y});
  EXPECT_TRUE(listener.starts.empty());
  events().PointerUp(2, {p.x, p.y});

  // One finger steers; a second one on the area goes nowhere.
  events().PointerDown(3, {200, 200});
  // Pointer 3 still holds the joystick, so neither the press nor the release of pointer 4 may
  // change the counts.
  events().PointerDown(4, {800, 200});
  EXPECT_EQ(listener.starts.size(), 1u);
  events().PointerUp(4, {800, 200});
  EXPECT_TRUE(listener.ends.empty());
  EXPECT_TRUE(joystick->isHeld());
  events().PointerUp(3, {200, 200});
  EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(JoystickTest, KeysDriveTheSameValueAndTheSameNotifications) {
  InputState& in = Input::state();
  in.KeyDown(KeyCode::W);
  Frame();
  ASSERT_EQ(listener.starts.size(), 1u);
  ExpectVec(listener.starts[0], {0, 1}, "up at the start");
  in.KeyDown(KeyCode::D);
  Frame();
  EXPECT_EQ(listener.starts.size(), 1u);  // still the same press
  float d = std::sqrt(0.5f);
  ExpectVec(joystick->Direction(), {d, d}, "diagonal stays in the disc");
  // Both keys go up before the frame runs, so the direction falls from diagonal straight to zero
  // and one end is told.
  in.KeyUp(KeyCode::W);
  in.KeyUp(KeyCode::D);
  Frame();
  ASSERT_EQ(listener.ends.size(), 1u);
  ExpectVec(listener.ends[0], {0, 0}, "zero at the end");
  in.KeyDown(KeyCode::LeftArrow);
  Frame();
  ExpectVec(joystick->Direction(), {-1, 0}, "arrows too");
  EXPECT_EQ(listener.starts.size(), 2u);
}

TEST_F(JoystickTest, TheGamepadStickSteersOutsideItsDeadZone) {
  InputState& in = Input::state();
  in.SetGamepadConnected(true);
  in.SetGamepadAxis(GamepadAxis::LeftX, 0.1f);  // resting stick noise
  Frame();
  EXPECT_TRUE(listener.starts.empty());
  // The stick value has length 1 and must come through unscaled, with both axes read in the same
  // frame.
  in.SetGamepadAxis(GamepadAxis::LeftX, 0.6f);
  in.SetGamepadAxis(GamepadAxis::LeftY, -0.8f);
  Frame();
  ASSERT_EQ(listener.starts.size(), 1u);
  ExpectVec(listener.starts[0], {0.6f, -0.8f}, "stick value");
  in.SetGamepadAxis(GamepadAxis::LeftX, 0);
  in.SetGamepadAxis(GamepadAxis::LeftY, 0);
  Frame();
  EXPECT_EQ(listener.ends.size(), 1u);
}

// The held key and the press each tell a start, but only one end follows, so starts and ends do
// not pair up one to one.
TEST_F(JoystickTest, APressTakesOverFromKeysAndTheReleaseEndsTheMove) {
  InputState& in = Input::state();
  in.KeyDown(KeyCode::S);
  Frame();
  events().PointerDown(1, {500, 400});
  EXPECT_EQ(listener.starts.size(), 2u);  // every press is told
  Frame();                                // keys are ignored while the finger steers
  ExpectVec(joystick->Direction(), {0, 0}, "finger at rest wins over the key");
  // S is still down here. No Frame() follows, so the key cannot start another move before the
  // count is checked.
  events().PointerUp(1, {500, 400});
  EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(JoystickTest, ArrowKeysBelongToAShownPageView) {
  // The shop is a sibling of the joystick area, placed directly on the canvas.
  RectTransform* shop =
      MakeBox("Shop", joystick->gameObject()->transform()->parent()->gameObject(), {0, 0}, {800, 800});
  shop->gameObject()->AddComponent<PagedScrollView>();
  InputState& in = Input::state();
  in.KeyDown(KeyCode::RightArrow);
  Frame();
  EXPECT_TRUE(listener.starts.empty());
  // The right arrow is still held, so the start comes from D alone: a page view takes the arrows
  // but leaves the letter keys to the joystick.
  in.KeyDown(KeyCode::D);
  Frame();
  EXPECT_EQ(listener.starts.size(), 1u);
}

TEST_F(JoystickTest, WithoutARingTheValueIsMeasuredFromThePress) {
  // Press, drag and release must all cope with a null ring and knob. The press point then serves
  // as the centre.
  joystick->background = nullptr;
  joystick->handle = nullptr;
  events().PointerDown(1, {400, 400});
  events().PointerMove(1, {400, 450});  // 100 units of radius at scale 1
  ExpectVec(joystick->Direction(), {0, 0.5f}, "half up");
  events().PointerUp(1, {400, 450});
}

TEST_F(JoystickTest, DisablingMidPressReleasesAndTheInstanceFollowsTheScene) {
  EXPECT_EQ(Joystick::Instance(), joystick);
  events().PointerDown(1, {500, 400});
  // Moves the value to {0.6, 0}, so that the zero checked after disabling shows a real reset.
  events().PointerMove(1, {560, 400});
  // Disabling tells the end at once; no frame is run in between.
  joystick->set_enabled(false);
  EXPECT_EQ(listener.ends.size(), 1u);
  ExpectVec(joystick->Direction(), {0, 0}, "released");
  // From here the joystick field dangles; only Instance() may be asked.
  world.DestroyImmediate(joystick->gameObject());
  EXPECT_EQ(Joystick::Instance(), nullptr);
}

}  // namespace
}  // namespace tiptoe::testing
