/*
 * Checks that input fed from replay events can be captured again as the same events, and that
 * event, axis and button names convert both ways. Each frame goes through BeginFrame(), then the
 * feeding, then the capture, and this order matters.
 */
#include "engine/input/replay_events.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

using K = ReplayEventKind;

ReplayEvent Ev(K k, int code = 0, Vector2 at = {}, float value = 0) { return ReplayEvent{k, code, at, value, {}}; }

// Feeding a frame's events and capturing the fed state gives the same events back, frame after
// frame, which is what makes a recording of a replay equal to the replay.
TEST(ReplayEvents, CapturingAFedFrameGivesItsEventsBack) {
  const int w = static_cast<int>(KeyCode::W), lx = static_cast<int>(GamepadAxis::LeftX);
  const int south = static_cast<int>(GamepadButton::South);
  // The comparison is exact, so events within a frame are listed in the order in which the capture
  // reports them.
  const std::vector<std::vector<ReplayEvent>> frames = {
      {Ev(K::PointerMove, 0, {5, 6}), Ev(K::PointerDown, 0, {5, 6}), Ev(K::KeyDown, w)},
      {Ev(K::PointerMove, 0, {7, 8}), Ev(K::PointerUp, 0, {7, 8}), Ev(K::PointerDown, 0, {7, 8})},  // up, down
      {Ev(K::PointerUp, 0, {7, 8}), Ev(K::Wheel, 0, {}, 2), Ev(K::KeyUp, w)},
      {Ev(K::PointerDown, 1, {7, 8}), Ev(K::PointerUp, 1, {7, 8}), Ev(K::KeyDown, w), Ev(K::KeyUp, w)},  // taps
      {Ev(K::TouchDown, 2, {1, 1}), Ev(K::PadConnected), Ev(K::PadAxis, lx, {}, -0.5f), Ev(K::PadButtonDown, south)},
      {Ev(K::TouchMove, 2, {2, 3}), Ev(K::PadAxis, lx, {}, 0), Ev(K::PadButtonUp, south)},
      {Ev(K::TouchUp, 2, {2, 3}), Ev(K::PadDisconnected)},
      {},
  };
  InputState state;
  // Carries what the previous capture saw, so it must outlive the loop body; held keys and
  // unchanged axes are then not reported again.
  ReplayCaptureState last;
  for (size_t f = 0; f < frames.size(); ++f) {
    state.BeginFrame();
    for (const ReplayEvent& e : frames[f]) FeedReplayEvent(state, e);
    EXPECT_EQ(CaptureReplayEvents(state, last), frames[f]) << "frame " << f;
  }
}

TEST(ReplayEvents, NamesReadBack) {
  // The bound is inclusive because PadButtonUp is taken as the last kind; a kind added after it
  // would go unchecked. The loops below stop before Count, which is no real value.
  for (int k = 0; k <= static_cast<int>(K::PadButtonUp); ++k)
    EXPECT_EQ(ReplayEventKindFromName(ReplayEventKindName(static_cast<K>(k))), static_cast<K>(k));
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
    EXPECT_EQ(GamepadAxisFromName(GamepadAxisName(static_cast<GamepadAxis>(a))), static_cast<GamepadAxis>(a));
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
    EXPECT_EQ(GamepadButtonFromName(GamepadButtonName(static_cast<GamepadButton>(b))), static_cast<GamepadButton>(b));
  EXPECT_FALSE(ReplayEventKindFromName("Pointer_Move"));
}

}  // namespace
}  // namespace tiptoe
