#include "game/camera/level_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {

namespace {

// Closest distance a corner may come to the camera, well beyond any near clip plane.
constexpr float kNearest = 0.5f;

std::array<Vector3, 8> Corners(const MeshBounds& box) {
  const Vector3 lo = box.min(), hi = box.max();
  std::array<Vector3, 8> out;
  for (int i = 0; i < 8; ++i) out[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
  return out;
}

// The camera offsets along one screen axis that keep every corner inside the area, at one depth.
struct Span {
  float lo, hi;
  bool empty() const { return lo > hi; }
  float mid() const { return (lo + hi) * 0.5f; }
};

}  // namespace

std::optional<Vector3> FramedPosition(const MeshBounds& box, Quaternion rotation, float fieldOfView, int width,
                                      int height, const Rect& area) {
  if (width < 1 || height < 1 || !(fieldOfView > 0.1f && fieldOfView < 179.0f)) return std::nullopt;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float xMin = std::max(area.xMin(), 0.0f), xMax = std::min(area.xMax(), w);
  const float yMin = std::max(area.yMin(), 0.0f), yMax = std::min(area.yMax(), h);
  if (!(xMax - xMin >= 1 && yMax - yMin >= 1)) return std::nullopt;

  // A point at (x, y, z) in the camera's frame shows at pixel w/2 + focal * x / z.
  const float focal = h * 0.5f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float left = (xMin - w * 0.5f) / focal, right = (xMax - w * 0.5f) / focal;
  const float bottom = (yMin - h * 0.5f) / focal, top = (yMax - h * 0.5f) / focal;

  // The corners in the camera's turned frame; the camera sits at t there, so a corner's view
  // coordinates are q - t, and each screen edge bounds t linearly for a given depth t.z.
  const Quaternion toCamera = Quaternion::Inverse(rotation.normalized());
  std::array<Vector3, 8> q;
  const auto corners = Corners(box);
  for (size_t i = 0; i < q.size(); ++i) q[i] = toCamera * corners[i];
  float nearestZ = q[0].z;
  for (const Vector3& c : q) nearestZ = std::min(nearestZ, c.z);

  auto spans = [&](float tz, Span& sx, Span& sy) {
    sx = {-INFINITY, INFINITY}, sy = {-INFINITY, INFINITY};
    for (const Vector3& c : q) {
      const float depth = c.z - tz;
      sx.lo = std::max(sx.lo, c.x - right * depth), sx.hi = std::min(sx.hi, c.x - left * depth);
      sy.lo = std::max(sy.lo, c.y - top * depth), sy.hi = std::min(sy.hi, c.y - bottom * depth);
    }
    return !sx.empty() && !sy.empty();
  };

  // Backing away only widens both spans, so the closest depth that fits is found by bisection.
  Span sx{}, sy{};
  float closest = nearestZ - kNearest, farthest = closest;
  float step = std::max(box.size.magnitude(), 1.0f);
  for (int i = 0; !spans(farthest, sx, sy); ++i) {
    if (i == 64) return std::nullopt;
    farthest -= step;
    step *= 2;
  }
  if (!spans(closest, sx, sy)) {
    for (int i = 0; i < 60; ++i) {
      const float mid = (closest + farthest) * 0.5f;
      (spans(mid, sx, sy) ? farthest : closest) = mid;
    }
  } else {
    farthest = closest;
  }
  spans(farthest, sx, sy);
  return rotation.normalized() * Vector3{sx.mid(), sy.mid(), farthest};
}

std::optional<MeshBounds> DrawnBounds(const GameObject& root) {
  bool any = false;
  Vector3 lo, hi;
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    auto* filter = renderer->gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
    for (const Vector3& corner : Corners(filter->sharedMesh()->bounds())) {
      const Vector3 p = renderer->transform()->TransformPoint(corner);
      if (!any) lo = hi = p;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return MeshBounds{(lo + hi) * 0.5f, hi - lo};
}

std::optional<Rect> ScreenRectOf(RectTransform& element, int width, int height) {
  std::vector<RectTransform*> chain;
  Canvas* root = nullptr;
  for (Transform* t = element.transform(); t; t = t->parent()) {
    if (auto* rect = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rect);
    if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isScreenSpace()) root = canvas;
  }
  if (!root || !root->isRootCanvas()) return std::nullopt;
  root->FitToScreen(width, height);
  // Parents first, as a frame's layout goes, so that every rectangle sees its parent's place.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
  const auto corners = element.GetWorldCorners();
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector3& c : corners)
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

GameObject* FindInScene(const World& world, std::string_view name) {
  for (const auto& object : world.objects())
    if (object->name() == name && !object->isTemplate() && !object->destroyed()) return object.get();
  return nullptr;
}

}  // namespace tiptoe
