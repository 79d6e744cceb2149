/*
 * Raw events are fed into the input state by hand and read back through the static queries that
 * game code would poll. BeginFrame separates the frames: it clears edges and per-frame motion,
 * while held keys and the pointer position carry over. The input state, the screen size and the
 * haptics backend are shared by the whole process, so the tests put them back when they finish.
 * The cases cover ordinary use as well as bad indexes, non-finite numbers and devices that go
 * away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace tiptoe {
namespace {

// Resets the shared state on both sides of each test, so nothing held leaks into the next one. The
// reference is bound before SetUp runs and used after Reset, so it relies on Reset clearing the
// state in place.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  InputState& in = Input::state();
};

TEST_F(InputTest, KeysHoldAndReportTheirEdgesForOneFrame) {
  in.BeginFrame();
  in.KeyDown(KeyCode::W);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::anyKeyDown());
  in.BeginFrame();
  // A repeated down event for a key already held must not raise a new edge, or one long press
  // would count as several.
  in.KeyDown(KeyCode::W);  // held keys repeat nothing
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  in.BeginFrame();
  in.KeyUp(KeyCode::W);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  // The release edge lasts until the next BeginFrame, just like the press edge.
  in.BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::anyKey());
}

// A click shorter than a frame ends with the button up, so code that polled only the held state
// would miss it. Both edges stay readable until the next frame.
TEST_F(InputTest, APressAndReleaseInOneFrameReportsBothEdges) {
  in.BeginFrame();
  in.MouseButtonDown(0);
  in.MouseButtonUp(0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, OutOfRangeButtonsKeysAndIndexesAreHarmless) {
  in.MouseButtonDown(7);
  in.MouseButtonDown(-1);
  // Count is one past the last key and -3 lies before the first; both the writes and the reads
  // must ignore such values.
  in.KeyDown(KeyCode::Count);
  in.KeyDown(static_cast<KeyCode>(-3));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
  EXPECT_FALSE(Input::anyKey());
  // Capture starts after the bad button and key calls, so the single expected error belongs to
  // GetTouch alone. With no touch present it still returns a value, marked Canceled.
  Log::StartCapture();
  Touch t = Input::GetTouch(0);
  auto lines = Log::StopCapture();
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndLeaveTheFrameAfterEnding) {
  in.BeginFrame();
  // The 3 is the touch's id, used by the events. GetTouch takes a position in the current list,
  // which is 0 for the only touch.
  in.TouchDown(3, {100, 200});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  in.TouchMove(3, {110, 200});  // a move in the frame it began keeps Began
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  in.BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
  in.TouchMove(3, {120, 205});
  in.TouchMove(3, {130, 210});
  Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, (Vector2{130, 210}));
  // The delta covers the whole frame, not just the last event: from (110, 200), where the previous
  // frame ended, to (130, 210) gives (20, 10).
  EXPECT_EQ(moved.deltaPosition, (Vector2{20, 10}));

  in.BeginFrame();
  in.TouchUp(3, {130, 210});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  in.TouchMove(3, {0, 0});  // an ended touch no longer moves
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 210}));
  // An ended touch stays listed for the frame in which it ended, so readers can react to it, and
  // is dropped here.
  in.BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Both events fall in one frame, so a reader sees Ended without ever having seen Began. The touch
// must still be listed, or quick taps would be lost.
TEST_F(InputTest, ATapWithinOneFrameIsSeenAsEnded) {
  in.BeginFrame();
  in.TouchDown(1, {5, 5});
  in.TouchUp(1, {5, 5});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, RecordedInputCannotAskForEndlessTouchesOrNonFinitePositions) {
  // Each id is new and none is released, so without a limit the list would grow to 1000 entries.
  for (int i = 0; i < 1000; ++i) in.TouchDown(i, {1, 1});
  EXPECT_LE(Input::touchCount(), 32);
  float nan = std::numeric_limits<float>::quiet_NaN();
  in.MouseMove({nan, std::numeric_limits<float>::infinity()});
  EXPECT_TRUE(std::isfinite(Input::mousePosition().x));
  EXPECT_TRUE(std::isfinite(Input::mousePosition().y));
  EXPECT_TRUE(std::isfinite(Input::GetAxis("Mouse Y")));
  // A disconnected gamepad reads as zero anyway, so it must be connected for the stick check to
  // mean something. NaN becomes 0, and 7 is clamped to 1.
  in.SetGamepadConnected(true);
  in.SetGamepadAxis(GamepadAxis::LeftX, nan);
  in.SetGamepadAxis(GamepadAxis::LeftY, 7);
  EXPECT_EQ(Input::gamepadLeftStick(), (Vector2{0, 1}));
}

TEST_F(InputTest, MouseAxesScaleMotionAndWheel) {
  in.BeginFrame();
  // The first move only sets a starting point; the next BeginFrame discards its motion.
  in.MouseMove({100, 100});
  in.BeginFrame();
  in.MouseMove({130, 90});
  in.MouseWheel(2);
  // Motion and wheel are both scaled by 0.1: 30 pixels give 3, -10 give -1, and 2 wheel notches
  // give 0.2. The raw wheel value stays available through mouseScrollDelta.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
  in.BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::mousePosition(), (Vector3{130, 90, 0}));
}

// Size is compared without sign: A gives -1 and beats a stick at 0.5, although 0.5 is the greater
// number. The two axes are resolved separately, so UpArrow sets vertical to 1 while the stick's
// 0.3 still supplies horizontal.
TEST_F(InputTest, MovementAxesTakeTheLargerOfKeysAndStick) {
  struct Case {
    KeyCode key;
    Vector2 stick;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {KeyCode::None, {0, 0}, 0, 0},          {KeyCode::D, {0, 0}, 1, 0},
      {KeyCode::LeftArrow, {0, 0}, -1, 0},    {KeyCode::S, {0, 0}, 0, -1},
      {KeyCode::UpArrow, {0.3f, 0}, 0.3f, 1}, {KeyCode::None, {-0.5f, 0.25f}, -0.5f, 0.25f},
      {KeyCode::A, {0.5f, 0}, -1, 0},
  };
  for (const Case& c : cases) {
    // Without this reset the keys of earlier cases would still be held.
    Input::Reset();
    in.SetGamepadConnected(true);
    in.SetGamepadAxis(GamepadAxis::LeftX, c.stick.x);
    in.SetGamepadAxis(GamepadAxis::LeftY, c.stick.y);
    if (c.key != KeyCode::None) in.KeyDown(c.key);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << static_cast<int>(c.key);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical) << static_cast<int>(c.key);
  }
}

TEST_F(InputTest, AnUnknownAxisIsOneErrorLineAndReadsZero) {
  Log::StartCapture();
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  // Axes are typically read every frame, so a repeated query for the same unknown name must not
  // add another line.
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Jump"), std::string::npos);
}

TEST_F(InputTest, ReleaseAllDropsHeldStateWithoutEdges) {
  in.KeyDown(KeyCode::A);
  in.MouseButtonDown(1);
  in.TouchDown(0, {1, 1});
  in.SetGamepadConnected(true);
  in.GamepadButtonDown(GamepadButton::South);
  // Moves past the press edges, leaving keys, buttons and the touch simply held.
  in.BeginFrame();
  in.ReleaseAll();
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  // Dropping a key this way must not look like the player letting go, or actions bound to release
  // would fire. The touch is instead shown as Canceled for one frame before it disappears.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  in.BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ADisconnectedGamepadReadsAtRest) {
  in.SetGamepadConnected(true);
  in.SetGamepadAxis(GamepadAxis::LeftX, 1);
  in.GamepadButtonDown(GamepadButton::Start);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Start));
  // Disconnecting has to clear the full stick deflection and the held button, since no release
  // event follows.
  in.SetGamepadConnected(false);
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_EQ(Input::gamepadLeftStick(), (Vector2{0, 0}));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
}

TEST(ScreenTest, KeepsThePortraitReferenceUntilTheWindowReportsAndNeverGoesBelowOnePixel) {
  // The size is set explicitly because another test may have changed it, and it is restored at the
  // end as there is no fixture to do so.
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  // Zero and negative sizes both become 1, so dividing by the width or height stays defined.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(HapticsTest, TicksReachTheInstalledBackendAndNothingWithout) {
  Haptics::SelectionTick();  // no backend: nothing happens
  int ticks = 0;
  Haptics::SetBackend([&ticks] { ++ticks; });
  Haptics::SelectionTick();
  Haptics::SelectionTick();
  EXPECT_EQ(ticks, 2);
  // The backend captures the local counter by reference, so it must be removed before the test
  // returns.
  Haptics::SetBackend(nullptr);
  Haptics::SelectionTick();
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace tiptoe
