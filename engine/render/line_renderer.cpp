/*
 * Produces the geometry of lines and trails in two stages. Each renderer's BakeRibbon turns its
 * points into world positions with a width and colour, and BuildRibbon then widens such a list
 * into vertex pairs facing a given viewer. A line's points are set by its owner, while a trail
 * gathers its own in LateUpdate, which drops expired points before adding a new one.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(LineRenderer) {
  t.Field("positions", &LineRenderer::positions);
  t.Field("startWidth", &LineRenderer::startWidth).Min(0);
  t.Field("endWidth", &LineRenderer::endWidth).Min(0);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("loop", &LineRenderer::loop);
}

TIPTOE_DEFINE_COMPONENT(TrailRenderer) {
  t.Field("time", &TrailRenderer::time).Min(0);
  t.Field("startWidth", &TrailRenderer::startWidth).Min(0);
  t.Field("endWidth", &TrailRenderer::endWidth).Min(0);
  t.Field("startColor", &TrailRenderer::startColor);
  t.Field("endColor", &TrailRenderer::endColor);
  t.Field("minVertexDistance", &TrailRenderer::minVertexDistance).Min(0);
  t.Field("emitting", &TrailRenderer::emitting);
  t.Method("Clear", &TrailRenderer::Clear);
}

void BuildRibbon(const std::vector<RibbonPoint>& points, Vector3 viewer, std::vector<Vector3>& out) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // The ribbon's direction here: along the neighbouring segments.
    Vector3 prev = points[i > 0 ? i - 1 : i].position;
    Vector3 next = points[i + 1 < n ? i + 1 : i].position;
    // Inner points use the chord between both neighbours, so adjoining quads share one edge at a
    // bend; end points use their single segment.
    Vector3 along = (next - prev).normalized();
    Vector3 toViewer = (viewer - points[i].position).normalized();
    Vector3 side = Vector3::Cross(along, toViewer).normalized();
    // A unit side has squared length 1, so less than 0.5 means there was no usable direction, as
    // when the line points straight at the viewer. World up is tried next, and a fixed right
    // covers vertical lines and coinciding points.
    if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(along, Vector3::up()).normalized();
    if (side.sqrMagnitude() < 0.5f) side = Vector3::right();
    Vector3 half = side * (points[i].width * 0.5f);
    out.push_back(points[i].position - half);
    out.push_back(points[i].position + half);
  }
}

void LineRenderer::set_positionCount(int count) {
  // Existing leading points are kept; -3 empties the line and 70000 gives 65536 points.
  positions.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPositions)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
               std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Reading out of range quietly yields the origin, whereas SetPosition logs an error.
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
  positions.assign(points.begin(),
                   points.begin() + std::min<ptrdiff_t>(static_cast<ptrdiff_t>(points.size()), kMaxPositions));
}

void LineRenderer::BakeRibbon(std::vector<RibbonPoint>& out) const {
  out.clear();
  const size_t n = positions.size();
  if (n < 2) return;
  // A loop repeats the first point at the end: with 4 points, i = 4 wraps to index 0 at t = 1, so
  // it takes the end width and colour. At least two points remain, so the division by count - 1 is
  // never by zero.
  const size_t count = loop ? n + 1 : n;
  for (size_t i = 0; i < count; ++i) {
    Vector3 p = positions[i % n];
    if (!useWorldSpace) p = transform()->TransformPoint(p);
    float t = static_cast<float>(i) / static_cast<float>(count - 1);
    out.push_back({p, WidthAt(t), Color::Lerp(startColor, endColor, t)});
  }
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Without this, enabling the object somewhere else would stretch the trail from its old place.
  points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Record() {
  const float now = world() ? world()->time() : 0.0f;
  // Points older than `time` are gone.
  auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
  // Points are stored oldest first, so the expired ones form a prefix. With time = 5 and now = 12,
  // one born at 6.5 goes and one born at 7 stays. This precedes the emitting test so that a
  // stopped trail still fades out.
  points_.erase(points_.begin(), firstAlive);
  if (!emitting) return;
  Vector3 here = transform()->position();
  if (!points_.empty() && Vector3::Distance(points_.back().position, here) < std::max(minVertexDistance, 0.0f)) return;
  // At the cap the oldest point makes room, so the trail shortens at its tail.
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({here, now});
}

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::BakeRibbon(std::vector<RibbonPoint>& out) const {
  out.clear();
  if (points_.empty()) return;
  // The head of the trail follows the object between recorded points.
  Vector3 head = transform()->position();
  const size_t n = points_.size() + 1;
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    // Walks the stored points backwards after the head: with 3 points, i = 1 reads index 2 and i =
    // 3 reads index 0. Width and colour follow the point's rank, not its age or distance.
    Vector3 p = i == 0 ? head : points_[points_.size() - i].position;
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    out.push_back({p, Mathf::LerpUnclamped(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
  }
}

}  // namespace tiptoe
