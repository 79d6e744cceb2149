#include "game/mechanisms/drag_object.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace tiptoe {

namespace {
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;
// Mouse axis units to degrees, per unit of speed.
constexpr float kAxisToDegrees = 0.02f;
}  // namespace

// Only the orbit target is level data; the speeds, limits and the viewer's state are fixed.
TIPTOE_DEFINE_COMPONENT(DragObject) { t.Field("target", &DragObject::target).Required(); }

float DragObject::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f)
    angle += 360.0f;
  else if (angle > 360.0f)
    angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}

void DragObject::Start() {
  Transform* aim = target.get();
  if (!aim) return;
  CameraTarget = aim->position();
  const Vector3 own = transform()->position();
  transform()->set_position(rotation * Vector3{own.x, own.y, CameraTarget.z - normalDistance});
  transform()->LookAt(CameraTarget);
  const Vector3 euler = transform()->eulerAngles();
  x = euler.y;
  // Euler angles come back in [0, 360); a viewer looking up a little reads as a pitch of about 350,
  // which the first right-drag would clamp to the top limit. The signed pitch keeps it in place.
  y = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

void DragObject::Orbit() {
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const Quaternion turn = Quaternion::Euler(y, x, 0);
  transform()->set_rotation(turn);
  transform()->set_position(CameraTarget + turn * Vector3{0, 0, -normalDistance});
}

void DragObject::Zoom(float wheel) {
  normalized = (transform()->position() - CameraTarget).normalized();
  const float nearest = static_cast<float>(MouseZoomMin), farthest = static_cast<float>(MouseZoomMax);
  if (normalDistance >= nearest && normalDistance <= farthest)
    normalDistance -= wheel * static_cast<float>(MouseWheelSensitivity);
  normalDistance = Mathf::Clamp(normalDistance, nearest, farthest);
  transform()->set_position(CameraTarget + normalized * normalDistance);
}

Vector3 DragObject::PointerAtDragDepth() const {
  Camera* camera = Camera::main();
  if (!camera) return target ? target->position() - offset : Vector3{};
  const Vector3 mouse = Input::mousePosition();
  return camera->ScreenToWorldPoint({mouse.x, mouse.y, screenPoint.z});
}

void DragObject::Update() {
  Transform* aim = target.get();
  if (!aim) return;
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (Input::GetMouseButton(kRightButton)) {
    x += Input::GetAxis("Mouse X") * xSpeed * kAxisToDegrees;
    y -= Input::GetAxis("Mouse Y") * ySpeed * kAxisToDegrees;
    Orbit();
  } else if (wheel != 0.0f) {
    Zoom(wheel);
  } else if (Input::GetMouseButtonDown(kMiddleButton)) {
    if (Camera* camera = Camera::main()) screenPoint = camera->WorldToScreenPoint(aim->position());
    offset = aim->position() - PointerAtDragDepth();
  }
  if (Input::GetMouseButton(kMiddleButton)) {
    y = ClampAngle(y + Input::GetAxis("Mouse Y") * ySpeed * -kAxisToDegrees, static_cast<float>(yMinLimit),
                   static_cast<float>(yMaxLimit));
    aim->set_position(PointerAtDragDepth() + offset);
  }
  transform()->LookAt(CameraTarget);
}

void DragObject::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (target && target.get() == transform())
    problems.push_back("DragObject: target is its own object, so it orbits nothing");
}

}  // namespace tiptoe
