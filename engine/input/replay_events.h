#pragma once
// Input as replays carry it: the events that, fed into InputState after BeginFrame, bring about
// one frame's input. A recorder captures them from a state the platform has fed (whatever fed
// it), a player feeds them back, so a replay of a recording records the same events again.
//
// Within one frame the state keeps no order of events, so capturing puts them in a fixed order:
// pointer position, then presses and releases (a release before a press when the button ended the
// frame held), wheel, keys, touches, gamepad.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace tiptoe {

enum class ReplayEventKind {
  PointerMove,
  PointerDown,
  PointerUp,
  Wheel,
  KeyDown,
  KeyUp,
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  PadConnected,
  PadDisconnected,
  PadAxis,
  PadButtonDown,
  PadButtonUp,
};

struct ReplayEvent {
  ReplayEventKind kind = ReplayEventKind::PointerMove;
  int code = 0;      // mouse button, finger id, KeyCode, GamepadAxis or GamepadButton by kind
  Vector2 at;        // pointer or touch position in screen points
  float value = 0;   // wheel notches or axis value
  std::string path;  // the UI object a press is aimed at; players replace `at` by its centre
  bool operator==(const ReplayEvent&) const = default;
};

// What capturing compares the next frame with.
struct ReplayCaptureState {
  Vector2 mouse;
  bool padConnected = false;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
};

// The events of the frame `state` holds, given the previous frame's `last` (updated).
std::vector<ReplayEvent> CaptureReplayEvents(const InputState& state, ReplayCaptureState& last);
// Feeds one event (its `at` already final).
void FeedReplayEvent(InputState& state, const ReplayEvent& event);

// Names in replay files.
std::string_view ReplayEventKindName(ReplayEventKind kind);
std::optional<ReplayEventKind> ReplayEventKindFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace tiptoe
