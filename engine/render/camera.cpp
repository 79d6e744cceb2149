#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("clearColor", &Camera::clearColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
}

int Camera::pixelWidth() const { return pixelWidth_ > 0 ? pixelWidth_ : Screen::width(); }
int Camera::pixelHeight() const { return pixelHeight_ > 0 ? pixelHeight_ : Screen::height(); }

void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = width > 0 ? width : 0;
  pixelHeight_ = height > 0 ? height : 0;
}

namespace {
// Half the view's height and width at distance 1.
struct Frustum {
  float halfHeight, halfWidth;
};
Frustum FrustumOf(const Camera& c) {
  float fov = Mathf::Clamp(c.fieldOfView, 0.01f, 179.0f);
  float h = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  return {h, h * c.aspect()};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation().normalized()) * (world - t->position());
  Frustum f = FrustumOf(*this);
  // A point on the camera plane has no projection; keep the sign so points just behind stay behind.
  float z = local.z;
  float divisor = std::fabs(z) < 1e-7f ? (z < 0 ? -1e-7f : 1e-7f) : z;
  return {0.5f + 0.5f * local.x / (divisor * f.halfWidth), 0.5f + 0.5f * local.y / (divisor * f.halfHeight), z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Frustum f = FrustumOf(*this);
  float z = viewport.z;
  Vector3 local{(viewport.x - 0.5f) * 2.0f * f.halfWidth * z, (viewport.y - 0.5f) * 2.0f * f.halfHeight * z, z};
  const Transform* t = transform();
  return t->position() + t->rotation().normalized() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = transform()->position();
  Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return {origin, (through - origin).normalized()};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  float nearPlane = std::max(nearClipPlane, 1e-4f);
  float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspect(), nearPlane, farPlane);
}

Camera* Camera::main(const World& world) {
  for (GameObject* go : world.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : go->GetComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? main(*w) : nullptr;
}

}  // namespace tiptoe
