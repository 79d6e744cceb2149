#pragma once
// The on-screen joystick: a two-axis value in the unit disc that steers the spy.
//
// The component sits on the joystick area (for example the lower part of the screen): a press
// there belongs to the joystick. The joystick floats: the press places the background ring at the
// press point, and dragging moves the knob; the value is the knob's offset over the ring's radius,
// zero inside the dead zone, kept within length 1, and snapped per axis when asked. WASD (and the
// arrow keys, unless a page view takes them) and a gamepad's left stick drive the same value.
//
// Every press (pointer, or the first key or stick push from rest) raises onMoveStart after the
// value has been taken from it; every release raises onMoveEnd after the value has been set to
// zero. The scene's joystick is reached through Joystick::Instance().
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace tiptoe {

class RectTransform;

class Joystick : public Component {
  TIPTOE_COMPONENT(Joystick, Component)

 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  // The joystick of the running scene (the last one created that still exists), or none.
  static Joystick* Instance();

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  // A press (of any kind) is being held.
  bool isHeld() const { return source_ != Source::None; }

  // Input below this length reads as zero (0..1).
  float deadZone = 0;
  // How far the knob travels, as a fraction of the ring's radius (looks only).
  float handleRange = 1;
  AxisOptions axisOptions = AxisOptions::Both;
  // Snapping makes an axis -1, 0 or 1: 0 while the direction is within 22.5 degrees of the other
  // axis. With both axes snapped the value takes one of eight directions (diagonals shortened to
  // length 1).
  bool snapX = false;
  bool snapY = false;
  // The ring follows presses; otherwise it stays where the scene put it.
  bool floating = true;
  // The ring and knob show only while a press holds them (keys and sticks steer unseen), so that
  // nothing sits over the screens at rest.
  bool hideAtRest = false;
  // Keys and gamepad stick drive the value; the stick reads zero below stickDeadZone.
  bool keyboardInput = true;
  bool gamepadInput = true;
  float stickDeadZone = 0.2f;
  // The ring and the knob, a child of the ring; their images draw round unless given pictures.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  Notification<> onMoveStart;
  Notification<> onMoveEnd;

  // The value for a raw offset (in ring radii): axis options, dead zone, unit disc, snapping.
  Vector2 Shape(Vector2 raw) const;

  // Pointer events in screen points (UI space), from the UI input pass.
  void OnPointerDown(Vector2 screenPoint);
  void OnDrag(Vector2 screenPoint);
  void OnPointerUp();
  // Keys and gamepad, once a frame; `arrowKeys` false leaves the arrows to someone else.
  void PollDevices(bool arrowKeys);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Source { None, Pointer, Device };
  void SetValue(Vector2 value);
  void ShowRing(bool shown);
  // Round pictures for the ring and the knob where the scene gives them none.
  void WearRoundLooks();
  float RadiusPixels() const;
  Vector2 CentrePixels() const;

  Vector2 input_;
  Source source_ = Source::None;
  Vector2 pressCentre_;  // where the value is measured from when there is no ring
  Vector2 restPosition_;
  bool restKnown_ = false;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::Joystick::AxisOptions, {tiptoe::Joystick::AxisOptions::Both, "Both"},
                  {tiptoe::Joystick::AxisOptions::Horizontal, "Horizontal"},
                  {tiptoe::Joystick::AxisOptions::Vertical, "Vertical"});
