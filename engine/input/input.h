#pragma once
// What the player does with touch screen, mouse, keyboard and gamepad, frame by frame.
//
// The platform layer owns the feeding side: once per frame it calls Input::state().BeginFrame(),
// then reports the events of that frame (SDL events on the desktop, a recording in replays, direct
// calls in tests). The game reads the static Input facade, which answers for the current frame:
// "held" states last while a button is down, "down"/"up" only in the frame of the change.
//
// Positions are window pixels with the origin at the bottom-left corner and y upwards (the
// convention of screen points everywhere in the game: camera projections, UI hit tests). The feeding
// side converts from the window system's top-left origin.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace tiptoe {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton {
  South,
  East,
  West,
  North,  // A, B, X, Y on an Xbox-style pad
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count  // number of buttons; not a button
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

class InputState {
 public:
  // --- feeding side (platform layer, replays, tests) ---------------------------------------------
  // Starts a new frame: ended touches leave, the others become stationary, edges and deltas clear.
  void BeginFrame();
  // Forgets everything held (window focus lost): held buttons and keys read as released from the
  // next frame, without "up" edges.
  void ReleaseAll();

  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);

  void MouseMove(Vector2 position);
  void MouseButtonDown(int button);
  void MouseButtonUp(int button);
  // Wheel notches; positive is away from the player (scrolling up).
  void MouseWheel(float notches);

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);

  void SetGamepadConnected(bool connected);
  // Sticks in -1..1 with up and right positive; triggers in 0..1.
  void SetGamepadAxis(GamepadAxis axis, float value);
  void GamepadButtonDown(GamepadButton button);
  void GamepadButtonUp(GamepadButton button);

  // --- reading side (through Input) --------------------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  float wheelNotches() const { return wheel_; }
  bool mouseHeld(int button) const { return ValidButton(button) && mouse_[button].held; }
  bool mouseWentDown(int button) const { return ValidButton(button) && mouse_[button].down; }
  bool mouseWentUp(int button) const { return ValidButton(button) && mouse_[button].up; }
  bool keyHeld(KeyCode key) const { return ValidKey(key) && keys_[Index(key)].held; }
  bool keyWentDown(KeyCode key) const { return ValidKey(key) && keys_[Index(key)].down; }
  bool keyWentUp(KeyCode key) const { return ValidKey(key) && keys_[Index(key)].up; }
  bool anyKeyHeld() const;
  bool anyKeyWentDown() const;
  bool gamepadConnected() const { return gamepadConnected_; }
  float gamepadAxis(GamepadAxis axis) const;
  bool gamepadHeld(GamepadButton b) const { return ValidPad(b) && pad_[Index(b)].held; }
  bool gamepadWentDown(GamepadButton b) const { return ValidPad(b) && pad_[Index(b)].down; }
  bool gamepadWentUp(GamepadButton b) const { return ValidPad(b) && pad_[Index(b)].up; }

  // Names of unknown axes already reported, so that each is one error line, not one per frame.
  std::set<std::string>& reportedAxes() { return reportedAxes_; }

 private:
  struct Edge {
    bool held = false, down = false, up = false;
    void Press() {
      if (!held) held = down = true;
    }
    void Release() {
      if (held) held = false, up = true;
    }
  };
  template <class E>
  static size_t Index(E e) {
    return static_cast<size_t>(e);
  }
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtonCount; }
  static bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
  static bool ValidPad(GamepadButton b) { return b >= GamepadButton::South && b < GamepadButton::Count; }
  Touch* FindTouch(int fingerId);

  std::vector<Touch> touches_;
  Vector2 mousePosition_, mouseDelta_;
  float wheel_ = 0;
  std::array<Edge, kMouseButtonCount> mouse_{};
  std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys_{};
  bool gamepadConnected_ = false;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
  std::array<Edge, static_cast<size_t>(GamepadButton::Count)> pad_{};
  std::set<std::string> reportedAxes_;
};

// The game's view of the input of the current frame.
class Input {
 public:
  // The one input state the platform feeds.
  static InputState& state();
  // A fresh state (tests, and the platform on start-up).
  static void Reset();

  static int touchCount();
  // The touch at `index` (0 .. touchCount()-1); an index out of range is an error line and gives a
  // canceled touch at the origin.
  static Touch GetTouch(int index);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // z is always 0.
  static Vector3 mousePosition();
  // Wheel: y in notches this frame; x unused.
  static Vector2 mouseScrollDelta();

  // "Mouse X", "Mouse Y": mouse motion this frame, 0.1 per pixel, right and up positive.
  // "Mouse ScrollWheel": 0.1 per wheel notch, up positive.
  // "Horizontal", "Vertical": -1..1 from A/D or left/right arrows (W/S or up/down) and the gamepad's
  // left stick, whichever is larger, without smoothing.
  // Any other name is one error line (per name) and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  static bool gamepadConnected();
  // Left stick, right and up positive, each axis -1..1.
  static Vector2 gamepadLeftStick();
  static Vector2 gamepadRightStick();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
};

}  // namespace tiptoe
