/*
 * Turns anchors, pivot and size delta into a rectangle in the element's own space and into the
 * local x and y of its Transform. Both depend on the parent's rectangle, which is worked out again
 * on each request by climbing the parents, unless the caller passes it in. Sync runs both ways: a
 * local position unlike the one last written is read back as a new anchored position; otherwise
 * the anchored one is written out.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tiptoe {

struct RectTransformFields {
  static void Declare(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("pivot", &RectTransform::pivot_);
  }
};

TIPTOE_DEFINE_COMPONENT(RectTransform) { RectTransformFields::Declare(t); }

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

std::optional<Rect> RectTransform::ParentRectangle() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return std::nullopt;
}

Rect RectTransform::rect() const { return RectWithin(ParentRectangle()); }

Rect RectTransform::RectWithin(const std::optional<Rect>& parent) const {
  const Vector2 parentSize = parent ? parent->size() : Vector2{};
  // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20 give 780; equal anchors leave
  // sizeDelta as the whole size.
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const std::optional<Rect>& parent) const {
  if (!parent) return {};
  const Rect& pr = *parent;
  // The result is in the parent's own space, as localPosition is: a centre-pivoted parent 800 wide
  // has x -400, so both anchors at 0.25 give -200.
  Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

// Before the first sync nothing counts as a move, so Awake places the element by its stored
// anchored position.
bool RectTransform::MovedByCode() const { return synced_ && !(transform()->localPosition() == syncedLocal_); }

Vector2 RectTransform::anchoredPosition() const {
  if (MovedByCode()) {
    Vector3 local = transform()->localPosition();
    return Vector2{local.x, local.y} - AnchorReference(ParentRectangle());
  }
  return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  synced_ = false;  // the anchored position wins over any earlier move
  Sync();
}

void RectTransform::Sync() { SyncWithin(ParentRectangle()); }

void RectTransform::SyncWithin(const std::optional<Rect>& parent) {
  Vector3 local = transform()->localPosition();
  Vector2 reference = AnchorReference(parent);
  // Must come before the write below, which would otherwise put the element back and lose the
  // move.
  if (MovedByCode()) anchoredPosition_ = Vector2{local.x, local.y} - reference;
  Vector3 wanted{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
  if (!(wanted == local)) transform()->set_localPosition(wanted);
  syncedLocal_ = wanted;
  synced_ = true;
}

void RectTransform::Awake() { Sync(); }

// The local position doesn't depend on sizeDelta, so this element needs no Sync afterwards;
// children anchored to it may.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->size();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
          t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
  // Project along the element's normal: solve p = o + u*ex + v*ey in the screen plane.
  auto c = GetWorldCorners();
  Vector2 o{c[0].x, c[0].y};
  Vector2 ex{c[3].x - c[0].x, c[3].y - c[0].y};
  Vector2 ey{c[1].x - c[0].x, c[1].y - c[0].y};
  float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-9f) return false;  // zero-sized or seen edge-on
  Vector2 d = point - o;
  // Cramer's rule gives the point as fractions of the bottom and left edges, so rotation is
  // covered: for an unrotated 100 by 50 element, d of (25, 25) gives u 0.25 and v 0.5.
  float u = (d.x * ey.y - d.y * ey.x) / det;
  float v = (ex.x * d.y - ex.y * d.x) / det;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

}  // namespace tiptoe
