/*
 * Turns the input of one frame into a list of events and applies such events to an InputState
 * again. Capturing compares the state with a ReplayCaptureState that the caller keeps from frame
 * to frame, because pointer moves, axis changes and pad connections are found as differences from
 * it. Buttons, keys and touches instead come from the edges and phases the state itself reports
 * for the frame. Names for kinds, axes and buttons are looked up in tables whose index is the enum
 * value, in both directions.
 */
#include "engine/input/replay_events.h"

namespace tiptoe {
namespace {

// The position in this table is the enum value, so the order must follow ReplayEventKind:
// "pad_axis" at index 12 is PadAxis. A new kind needs its name at the matching place.
constexpr std::string_view kKindNames[] = {
    "pointer_move",  "pointer_down",     "pointer_up", "wheel",           "key_down",
    "key_up",        "touch_down",       "touch_move", "touch_up",        "touch_cancel",
    "pad_connected", "pad_disconnected", "pad_axis",   "pad_button_down", "pad_button_up",
};
constexpr std::string_view kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
constexpr std::string_view kButtonNames[] = {"South",  "East",         "West",          "North",     "Back",
                                             "Start",  "LeftShoulder", "RightShoulder", "LeftStick", "RightStick",
                                             "DPadUp", "DPadDown",     "DPadLeft",      "DPadRight"};
// These compare lengths, not order: two swapped names would still compile, but would change what
// existing recordings mean.
static_assert(std::size(kAxisNames) == static_cast<size_t>(GamepadAxis::Count));
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));

// Exact, case-sensitive search in which the index found becomes the enum value, so "RightX" at
// index 2 gives GamepadAxis 2. A name that is not in the table gives nullopt.
template <class E, size_t N>
std::optional<E> FromName(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

ReplayEvent Make(ReplayEventKind kind, int code = 0, Vector2 at = {}, float value = 0) {
  return ReplayEvent{kind, code, at, value, {}};
}

// Press and release edges of one button in capture order.
template <class Add>
void Edges(bool down, bool up, bool held, Add add) {
  // With both edges in one frame, the held flag at the end of the frame decides the order. A key
  // that was down, let go and pressed again ends held and gives up, down; a quick tap ends
  // released and gives down, up.
  if (down && up) {
    if (held)
      add(false), add(true);  // released, then pressed again
    else
      add(true), add(false);
  } else if (down) {
    add(true);
  } else if (up) {
    add(false);
  }
}

}  // namespace

// With a fresh ReplayCaptureState the comparison is against a default pointer position, an
// unconnected pad and axes at 0, so whatever differs from these is recorded in the first frame.
std::vector<ReplayEvent> CaptureReplayEvents(const InputState& s, ReplayCaptureState& last) {
  std::vector<ReplayEvent> out;
  using K = ReplayEventKind;
  if (!(s.mousePosition() == last.mouse)) out.push_back(Make(K::PointerMove, 0, s.mousePosition()));
  last.mouse = s.mousePosition();
  for (int b = 0; b < kMouseButtonCount; ++b)
    Edges(s.mouseWentDown(b), s.mouseWentUp(b), s.mouseHeld(b),
          [&](bool press) { out.push_back(Make(press ? K::PointerDown : K::PointerUp, b, s.mousePosition())); });
  if (s.wheelNotches() != 0) out.push_back(Make(K::Wheel, 0, {}, s.wheelNotches()));
  // Starts one past None and stops before Count, since neither stands for a key.
  for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    Edges(s.keyWentDown(key), s.keyWentUp(key), s.keyHeld(key),
          [&](bool press) { out.push_back(Make(press ? K::KeyDown : K::KeyUp, k)); });
  }
  for (const Touch& t : s.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        out.push_back(Make(K::TouchDown, t.fingerId, t.position));
        break;
      case TouchPhase::Moved:
        out.push_back(Make(K::TouchMove, t.fingerId, t.position));
        break;
      case TouchPhase::Ended:
        out.push_back(Make(K::TouchUp, t.fingerId, t.position));
        break;
      case TouchPhase::Canceled:
        out.push_back(Make(K::TouchCancel, t.fingerId, t.position));
        break;
      // A resting finger produces no event, so silence between its touch_down and touch_up means
      // that it stayed where it was.
      case TouchPhase::Stationary:
        break;
    }
  }
  // The connection event goes ahead of the axes and buttons, so that feeding the list in order
  // connects the pad before setting anything on it.
  if (s.gamepadConnected() != last.padConnected)
    out.push_back(Make(s.gamepadConnected() ? K::PadConnected : K::PadDisconnected));
  last.padConnected = s.gamepadConnected();
  if (s.gamepadConnected()) {
    for (size_t a = 0; a < last.axes.size(); ++a) {
      float v = s.gamepadAxis(static_cast<GamepadAxis>(a));
      // There is no dead zone: 0.5 after 0.49 gives an event, 0.5 after 0.5 gives none.
      if (v != last.axes[a]) out.push_back(Make(K::PadAxis, static_cast<int>(a), {}, v));
      last.axes[a] = v;
    }
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
      auto button = static_cast<GamepadButton>(b);
      Edges(s.gamepadWentDown(button), s.gamepadWentUp(button), s.gamepadHeld(button),
            [&](bool press) { out.push_back(Make(press ? K::PadButtonDown : K::PadButtonUp, b)); });
    }
  }
  return out;
}

// The code is cast straight to the enum the kind calls for, so it must be valid for that kind. The
// event's path is not read here.
void FeedReplayEvent(InputState& s, const ReplayEvent& e) {
  using K = ReplayEventKind;
  switch (e.kind) {
    case K::PointerMove:
      s.MouseMove(e.at);
      break;
    case K::PointerDown:
      // Moving first makes the press land at the event's own position, even when no pointer_move
      // came before it.
      s.MouseMove(e.at), s.MouseButtonDown(e.code);
      break;
    case K::PointerUp:
      s.MouseMove(e.at), s.MouseButtonUp(e.code);
      break;
    case K::Wheel:
      s.MouseWheel(e.value);
      break;
    case K::KeyDown:
      s.KeyDown(static_cast<KeyCode>(e.code));
      break;
    case K::KeyUp:
      s.KeyUp(static_cast<KeyCode>(e.code));
      break;
    case K::TouchDown:
      s.TouchDown(e.code, e.at);
      break;
    case K::TouchMove:
      s.TouchMove(e.code, e.at);
      break;
    case K::TouchUp:
      s.TouchUp(e.code, e.at);
      break;
    case K::TouchCancel:
      s.TouchCancel(e.code);
      break;
    case K::PadConnected:
      s.SetGamepadConnected(true);
      break;
    case K::PadDisconnected:
      s.SetGamepadConnected(false);
      break;
    case K::PadAxis:
      s.SetGamepadAxis(static_cast<GamepadAxis>(e.code), e.value);
      break;
    case K::PadButtonDown:
      s.GamepadButtonDown(static_cast<GamepadButton>(e.code));
      break;
    case K::PadButtonUp:
      s.GamepadButtonUp(static_cast<GamepadButton>(e.code));
      break;
  }
}

// The value is used directly as the index, so it must be one of the listed kinds; the axis and
// button lookups below ask the same, which rules out Count.
std::string_view ReplayEventKindName(ReplayEventKind kind) { return kKindNames[static_cast<size_t>(kind)]; }
std::optional<ReplayEventKind> ReplayEventKindFromName(std::string_view name) {
  return FromName<ReplayEventKind>(kKindNames, name);
}
std::string_view GamepadAxisName(GamepadAxis axis) { return kAxisNames[static_cast<size_t>(axis)]; }
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  return FromName<GamepadAxis>(kAxisNames, name);
}
std::string_view GamepadButtonName(GamepadButton button) { return kButtonNames[static_cast<size_t>(button)]; }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  return FromName<GamepadButton>(kButtonNames, name);
}

}  // namespace tiptoe
