#pragma once
// The rectangle of a UI element, next to its Transform (every object keeps its Transform; the
// Transform's local position, rotation and scale stay the element's pose, as tweens and game code
// move them).
//
// Anchors are fractions of the parent's rectangle (the parent's RectTransform; none: a point at the
// parent's origin). The element's size is the anchors' span of the parent plus sizeDelta; its
// pivot (fractions of its own rectangle) sits at the anchor reference point (the anchors
// interpolated by the pivot) plus anchoredPosition. The Transform's local x and y follow from that:
// when the parent is resized the anchored position is kept, and when code moves the Transform the
// anchored position follows the move.
//
// UI space of screen canvases is window pixels, origin bottom-left, y up: a root canvas sits at the
// window's centre scaled by its scale factor, so world positions of UI elements are screen points.
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace tiptoe {

class RectTransform : public Component {
  TIPTOE_COMPONENT(RectTransform, Component)

 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v) { pivot_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 v);

  // The rectangle in the element's own space (the pivot at the origin).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets sizeDelta so that the size along `axis` becomes `size`, anchors unchanged.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Lower-left, upper-left, upper-right, lower-right, in world (UI) space.
  std::array<Vector3, 4> GetWorldCorners() const;
  // Whether a world (UI) space point lies inside the rectangle, seen along the element's normal.
  bool ContainsWorldPoint(Vector2 point) const;

  // Writes the anchored position into the Transform (or takes a Transform move into the anchored
  // position). Layout calls this for every element before drawing and hit testing.
  void Sync();
  // rect() and Sync() for a caller that already has the parent's rectangle (none: the parent has no
  // RectTransform), as a walk down the hierarchy does: asking the parents again for every element
  // made layout cost the square of the depth.
  Rect RectWithin(const std::optional<Rect>& parent) const;
  void SyncWithin(const std::optional<Rect>& parent);
  // The parent's rectangle, when the parent has a RectTransform.
  std::optional<Rect> ParentRectangle() const;
  // The parent's RectTransform, when the parent has one.
  RectTransform* parentRect() const;

  void Awake() override;

 private:
  Vector2 AnchorReference(const std::optional<Rect>& parent) const;
  bool MovedByCode() const;

  friend struct RectTransformFields;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  // The local position last written from the anchored position; a different one was set by code.
  Vector3 syncedLocal_;
  bool synced_ = false;
};

}  // namespace tiptoe
