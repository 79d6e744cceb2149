#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/scene_order.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179);
  t.Field("nearClipPlane", &Camera::nearClipPlane).Min(0);
  t.Field("farClipPlane", &Camera::farClipPlane).Min(0);
  t.Field("clearColor", &Camera::clearColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
}

void Camera::OnEnable() { RegistryOf<Camera>(*world()).Add(this); }
void Camera::OnDisable() { RegistryOf<Camera>(*world()).Remove(this); }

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
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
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

void CamerasInDrawOrder(World& world, std::vector<Camera*>& out) {
  out.clear();
  // A live object made into a prefab template stays listed but is out of the scene.
  for (Camera* c : RegistryOf<Camera>(world).items())
    if (!c->gameObject()->isTemplate()) out.push_back(c);
  // The registry lists cameras in enable order; equal depths still draw in scene order.
  SceneOrder<Camera>& order = world.GetSystem<SceneOrder<Camera>>();
  std::stable_sort(out.begin(), out.end(), [&order](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return order.Before(a, b);
  });
}

Camera* Camera::main(const World& world) {
  // Game code may ask every frame; for the one tagged camera scenes have, the registry answers.
  const auto* cameras = world.FindSystem<ComponentRegistry<Camera>>();
  if (!cameras) return nullptr;  // no camera was ever enabled
  Camera* tagged = nullptr;
  int count = 0;
  for (Camera* c : cameras->items())
    if (c->CompareTag("MainCamera") && !c->gameObject()->isTemplate()) {
      tagged = c;
      ++count;
    }
  if (count <= 1) return tagged;
  // Several: the first in scene order, as the tag search finds it.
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
