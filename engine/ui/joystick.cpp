/*
 * Turns a pointer drag, held keys or a gamepad stick into one shaped vector and moves the knob to
 * match. source_ records who holds the joystick: a pointer press takes over from a device, and
 * PollDevices stands back until it ends. Both kinds of hold end in OnPointerUp, which zeroes the
 * value and raises onMoveEnd. Drags count only between a pointer press and its release.
 */
#include "engine/ui/joystick.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/round_sprites.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Joystick) {
  t.Field("deadZone", &Joystick::deadZone).Range(0, 1);
  t.Field("handleRange", &Joystick::handleRange).Min(0);
  t.Field("axisOptions", &Joystick::axisOptions);
  t.Field("snapX", &Joystick::snapX);
  t.Field("snapY", &Joystick::snapY);
  t.Field("floating", &Joystick::floating);
  t.Field("hideAtRest", &Joystick::hideAtRest);
  t.Field("keyboardInput", &Joystick::keyboardInput);
  t.Field("gamepadInput", &Joystick::gamepadInput);
  t.Field("stickDeadZone", &Joystick::stickDeadZone).Range(0, 1);
  t.Field("background", &Joystick::background);
  t.Field("handle", &Joystick::handle);
}

namespace {
Ref<Joystick>& CurrentInstance() {
  static Ref<Joystick> instance;
  return instance;
}
// Half of a 45-degree sector, so snapping both axes gives eight equal directions.
constexpr float kSnapAngle = 22.5f * Mathf::Deg2Rad;
}  // namespace

Joystick* Joystick::Instance() { return CurrentInstance().get(); }

void Joystick::Awake() {
  CurrentInstance() = this;
  if (RectTransform* ring = background.get()) {
    restPosition_ = ring->anchoredPosition();
    restKnown_ = true;
  }
}

// Fills only empty sprites, so ShowRing can call it each time without replacing the scene's
// pictures.
void Joystick::WearRoundLooks() {
  // A thumb stick reads as a ring with a knob in it; plain images would draw as squares.
  constexpr int kPixels = 128;
  Image* ring = background ? background->gameObject()->GetComponent<Image>() : nullptr;
  Image* knob = handle ? handle->gameObject()->GetComponent<Image>() : nullptr;
  if (ring && !ring->sprite) ring->sprite = RingSprite(kPixels, 0.14f, 0.35f);
  if (knob && !knob->sprite) knob->sprite = DiscSprite(kPixels);
}

void Joystick::OnEnable() { ShowRing(!hideAtRest); }

void Joystick::ShowRing(bool shown) {
  if (!background) return;
  WearRoundLooks();
  // Only the graphics are switched, so a hidden ring still supplies the centre and radius for
  // steering.
  for (Graphic* graphic : background->gameObject()->GetComponentsInChildren<Graphic>(true)) graphic->set_enabled(shown);
}

void Joystick::OnDestroy() {
  // An older joystick destroyed after a newer one awoke must not clear the newer one's place.
  if (CurrentInstance().get() == this) CurrentInstance() = nullptr;
}

void Joystick::OnDisable() {
  // A joystick that vanishes mid-press releases, so that whatever it steers stops.
  if (source_ != Source::None) OnPointerUp();
}

Vector2 Joystick::Shape(Vector2 raw) const {
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return {};
  // The unused axis is dropped before the length is taken, so sideways movement can't lift a push
  // out of the dead zone.
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0;
  float length = raw.magnitude();
  // The dead zone cuts without rescaling: with 0.2, a length of 0.2 reads zero and 0.3 stays 0.3.
  if (length <= Mathf::Clamp01(deadZone) || length < 1e-6f) return {};
  Vector2 v = length > 1 ? raw / length : raw;
  if (snapX || snapY) {
    // With both axes snapped, (0.9, 0.2) lies about 12.5 degrees from x and becomes (1, 0); (0.5,
    // 0.4) lies about 39 degrees from it, becomes (1, 1) and is shortened to about (0.71, 0.71).
    float angleFromX = std::atan2(std::fabs(v.y), std::fabs(v.x));  // 0 along x, pi/2 along y
    if (snapX) v.x = angleFromX > Mathf::PI / 2 - kSnapAngle ? 0.0f : Mathf::Sign(v.x);
    if (snapY) v.y = angleFromX < kSnapAngle ? 0.0f : Mathf::Sign(v.y);
    float m = v.magnitude();
    if (m > 1) v = v / m;
  }
  return v;
}

float Joystick::RadiusPixels() const {
  // Without a ring the joystick still steers, as if it had one of 100 units' radius.
  const RectTransform* ring = background.get();
  float units = ring ? ring->size().x * 0.5f : 100.0f;
  float radius = units * std::fabs((ring ? ring->transform() : transform())->lossyScale().x);
  // The floor keeps the division in OnDrag finite when the ring has no width or scale.
  return radius > 1e-3f ? radius : 1e-3f;
}

Vector2 Joystick::CentrePixels() const {
  if (!background) return pressCentre_;
  Vector3 p = background->transform()->position();
  return {p.x, p.y};
}

void Joystick::SetValue(Vector2 value) {
  input_ = value;
  if (RectTransform* knob = handle.get()) {
    float radius = background ? background->size().x * 0.5f : 0.0f;
    // Measured in the ring's own units, not pixels: a ring 200 wide puts a full push 100 units out
    // at handleRange 1.
    knob->set_anchoredPosition(value * radius * handleRange);
  }
}

void Joystick::OnPointerDown(Vector2 screenPoint) {
  // Covers a ring assigned after Awake; its place must be noted before the press moves it.
  if (RectTransform* ring = background.get(); ring && !restKnown_) {
    restPosition_ = ring->anchoredPosition();
    restKnown_ = true;
  }
  if (floating) {
    pressCentre_ = screenPoint;
  } else {
    Vector3 own = transform()->position();
    pressCentre_ = {own.x, own.y};
  }
  if (floating && background) {
    Vector3 p = background->transform()->position();
    background->transform()->set_position({screenPoint.x, screenPoint.y, p.z});
  }
  // Set before OnDrag, which ignores points while the pointer isn't the source. The ring has
  // already moved, so a floating press starts from its own centre.
  source_ = Source::Pointer;
  ShowRing(true);
  OnDrag(screenPoint);
  onMoveStart.Raise();
}

void Joystick::OnDrag(Vector2 screenPoint) {
  if (source_ != Source::Pointer) return;
  SetValue(Shape((screenPoint - CentrePixels()) / RadiusPixels()));
}

void Joystick::OnPointerUp() {
  if (source_ == Source::None) return;
  // Cleared first, so a handler of onMoveEnd that disables the joystick doesn't release it a
  // second time.
  source_ = Source::None;
  SetValue({});
  if (floating && background && restKnown_) background->set_anchoredPosition(restPosition_);
  ShowRing(!hideAtRest);
  onMoveEnd.Raise();
}

void Joystick::PollDevices(bool arrowKeys) {
  if (source_ == Source::Pointer) return;
  Vector2 v;
  if (keyboardInput) {
    auto held = [](KeyCode a, KeyCode b, bool useB) { return Input::GetKey(a) || (useB && Input::GetKey(b)); };
    if (held(KeyCode::D, KeyCode::RightArrow, arrowKeys)) v.x += 1;
    if (held(KeyCode::A, KeyCode::LeftArrow, arrowKeys)) v.x -= 1;
    if (held(KeyCode::W, KeyCode::UpArrow, arrowKeys)) v.y += 1;
    if (held(KeyCode::S, KeyCode::DownArrow, arrowKeys)) v.y -= 1;
    // Diagonals such as W with D come to (1, 1) and are brought back to length 1. Opposite keys
    // cancel, which lets the stick be read below.
    if (v.magnitude() > 1) v = v.normalized();
  }
  if (v == Vector2{} && gamepadInput) {
    Vector2 stick = Input::gamepadLeftStick();
    // stickDeadZone tests the raw stick; deadZone still applies afterwards in Shape.
    if (stick.magnitude() > stickDeadZone) v = stick;
  }
  bool pushed = !(v == Vector2{});
  if (pushed) {
    // Read before source_ changes, so a key held over many frames raises onMoveStart once.
    bool starting = source_ == Source::None;
    source_ = Source::Device;
    SetValue(Shape(v));
    if (starting) onMoveStart.Raise();
  } else if (source_ == Source::Device) {
    OnPointerUp();
  }
}

}  // namespace tiptoe
