/*
 * Collects input events into one shared InputState and answers the game's questions from it.
 * Within a frame, events add up: deltas and wheel notches are summed, and down and up edges stay
 * set until the next BeginFrame clears them. BeginFrame must therefore run before the events of a
 * frame are fed, and the game must read after them. Values are checked on the way in, so positions
 * and axes are finite and bounded, and unknown buttons or keys are ignored. The Input functions
 * are thin reads of that state, apart from GetAxis, which merges keyboard and gamepad.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace tiptoe {
namespace {
// More fingers than any screen reports; recordings claiming more are cut off here.
constexpr size_t kMaxTouches = 32;
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;

// NaN and both infinities become 0 rather than a limit; only finite values are clamped.
float Finite(float v, float lo, float hi) { return std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : 0.0f; }
Vector2 Finite(Vector2 p) {
  // Far beyond any window, but keeps later arithmetic finite.
  constexpr float kLimit = 1e6f;
  return {Finite(p.x, -kLimit, kLimit), Finite(p.y, -kLimit, kLimit)};
}
}  // namespace

void InputState::BeginFrame() {
  // Finished touches stay listed for the rest of the frame in which they ended, so the game can
  // still see them; they leave here.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mouseDelta_ = {};
  wheel_ = 0;
  auto clearEdges = [](auto& edges) {
    // `held` survives, as it describes the button and not the change.
    for (Edge& e : edges) e.down = e.up = false;
  };
  clearEdges(mouse_);
  clearEdges(keys_);
  clearEdges(pad_);
}

void InputState::ReleaseAll() {
  // Canceled touches remain visible until the next BeginFrame. One that already ended keeps Ended,
  // so a completed tap is not turned into a cancel.
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  // Assigning a blank Edge instead of calling Release() is what avoids an "up" edge.
  for (Edge& e : mouse_) e = {};
  for (Edge& e : keys_) e = {};
  for (Edge& e : pad_) e = {};
  axes_.fill(0);
}

// Skips finished touches, so a finger that lifts and lands again in one frame gets a second entry
// with the same id. The pointer goes stale once touches_ grows or shrinks.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
  position = Finite(position);
  if (Touch* t = FindTouch(fingerId)) {  // a missed release: the finger just moved
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return;
  }
  // A dropped finger has no entry, so its later moves and release are ignored too.
  if (touches_.size() >= kMaxTouches) return;
  touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
}

void InputState::TouchMove(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  position = Finite(position);
  // The delta must be taken before the position is overwritten. Began is kept below so that the
  // game doesn't miss the start: down at x = 10, then moves to 13 and 15 in the same frame, reads
  // as Began with a delta of 5.
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::TouchUp(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  position = Finite(position);
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
}

void InputState::TouchCancel(int fingerId) {
  if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Canceled;
}

void InputState::MouseMove(Vector2 position) {
  position = Finite(position);
  mouseDelta_ += position - mousePosition_;
  mousePosition_ = position;
}

void InputState::MouseButtonDown(int button) {
  if (ValidButton(button)) mouse_[button].Press();
}
void InputState::MouseButtonUp(int button) {
  if (ValidButton(button)) mouse_[button].Release();
}
void InputState::MouseWheel(float notches) { wheel_ += Finite(notches, -1000.0f, 1000.0f); }

void InputState::KeyDown(KeyCode key) {
  // Press() does nothing while the key is held, so keyboard auto-repeat raises no further "down"
  // edges. A press and release within one frame leaves both edges set and `held` false.
  if (ValidKey(key)) keys_[Index(key)].Press();
}
void InputState::KeyUp(KeyCode key) {
  if (ValidKey(key)) keys_[Index(key)].Release();
}

bool InputState::anyKeyHeld() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; });
}
bool InputState::anyKeyWentDown() const {
  // Looks at the keyboard only; mouse and gamepad buttons don't count.
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.down; });
}

void InputState::SetGamepadConnected(bool connected) {
  if (gamepadConnected_ && !connected) {
    // Unlike ReleaseAll, unplugging gives held buttons an "up" edge. Axes are zeroed because no
    // event will bring them back to rest.
    for (Edge& e : pad_) e.Release();
    axes_.fill(0);
  }
  gamepadConnected_ = connected;
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
  if (axis < GamepadAxis::LeftX || axis >= GamepadAxis::Count) return;
  bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  axes_[Index(axis)] = Finite(value, trigger ? 0.0f : -1.0f, 1.0f);
}

float InputState::gamepadAxis(GamepadAxis axis) const {
  // Values set while disconnected are stored but read as 0 until the pad is connected.
  if (!gamepadConnected_ || axis < GamepadAxis::LeftX || axis >= GamepadAxis::Count) return 0;
  return axes_[Index(axis)];
}

void InputState::GamepadButtonDown(GamepadButton button) {
  if (ValidPad(button)) pad_[Index(button)].Press();
}
void InputState::GamepadButtonUp(GamepadButton button) {
  if (ValidPad(button)) pad_[Index(button)].Release();
}

// --- Input ------------------------------------------------------------------------------------

InputState& Input::state() {
  static InputState state;
  return state;
}

// Assigns in place, so references from state() stay valid. Unknown axis names are forgotten too
// and will be reported again.
void Input::Reset() { state() = InputState(); }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = state().touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(touches.size()) +
               " touches)");
    return Touch{0, {}, {}, TouchPhase::Canceled};
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) { return state().mouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return state().mouseWentDown(button); }
bool Input::GetMouseButtonUp(int button) { return state().mouseWentUp(button); }
Vector3 Input::mousePosition() {
  Vector2 p = state().mousePosition();
  return {p.x, p.y, 0};
}
Vector2 Input::mouseScrollDelta() { return {0, state().wheelNotches()}; }

namespace {
// Opposite directions cancel to 0, and two keys for the same direction still count as 1.
float KeyPair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) {
  const InputState& s = Input::state();
  float v = 0;
  if (s.keyHeld(positive) || s.keyHeld(positive2)) v += 1;
  if (s.keyHeld(negative) || s.keyHeld(negative2)) v -= 1;
  return v;
}
// Compares by size and keeps the sign: keys at 0 and a stick at -0.3 give -0.3. On a tie `a` wins,
// which is the keyboard in GetAxis.
float Larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }

float Input::GetAxis(std::string_view name) {
  InputState& s = state();
  if (name == "Mouse X") return s.mouseDelta().x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return s.mouseDelta().y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return s.wheelNotches() * kWheelAxisPerNotch;
  if (name == "Horizontal")
    return Larger(KeyPair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow),
                  s.gamepadAxis(GamepadAxis::LeftX));
  if (name == "Vertical")
    return Larger(KeyPair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow),
                  s.gamepadAxis(GamepadAxis::LeftY));
  std::string key(name);
  // insert() reports true only for a name not yet in the set, which limits the log to one line per
  // name.
  if (s.reportedAxes().insert(key).second) Log::Error("Input.GetAxis: no axis named \"" + key + "\"");
  return 0;
}

bool Input::GetKey(KeyCode key) { return state().keyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return state().keyWentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return state().keyWentUp(key); }
bool Input::anyKey() { return state().anyKeyHeld(); }
bool Input::anyKeyDown() { return state().anyKeyWentDown(); }

bool Input::gamepadConnected() { return state().gamepadConnected(); }
Vector2 Input::gamepadLeftStick() {
  return {state().gamepadAxis(GamepadAxis::LeftX), state().gamepadAxis(GamepadAxis::LeftY)};
}
Vector2 Input::gamepadRightStick() {
  return {state().gamepadAxis(GamepadAxis::RightX), state().gamepadAxis(GamepadAxis::RightY)};
}
bool Input::GetGamepadButton(GamepadButton button) { return state().gamepadHeld(button); }
bool Input::GetGamepadButtonDown(GamepadButton button) { return state().gamepadWentDown(button); }
bool Input::GetGamepadButtonUp(GamepadButton button) { return state().gamepadWentUp(button); }

}  // namespace tiptoe
