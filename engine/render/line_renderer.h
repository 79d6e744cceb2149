#pragma once
// Lines drawn as flat ribbons that face the camera: a line through a list of points (LineRenderer)
// and a trail left behind by a moving object that fades after `time` seconds (TrailRenderer).
// Widths go from startWidth at the first point to endWidth at the last (the newest trail point is
// the start).
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace tiptoe {

class World;

// A polyline ready to draw: world positions, and per point a width and a colour.
struct RibbonPoint {
  Vector3 position;
  float width = 1;
  Color color;
};

// Appends the two vertices per point of a camera-facing ribbon (left, right) to `out`; the caller
// indexes them as a strip of quads. `viewer` is the camera position.
void BuildRibbon(const std::vector<RibbonPoint>& points, Vector3 viewer, std::vector<Vector3>& out);

class LineRenderer : public Renderer {
  TIPTOE_COMPONENT(LineRenderer, Renderer)
 public:
  // Scene fields. A new line has two points, as scripts that only move them expect.
  std::vector<Vector3> positions{{0, 0, 0}, {0, 0, 1}};
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // Points in world space, or in the object's local space.
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin; sizes are bounded by kMaxPositions.
  void set_positionCount(int count);
  void SetPosition(int index, Vector3 position);  // an index out of range is an error line
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points);
  void set_widthMultiplier(float w) { startWidth = endWidth = w; }

  // The width at `t` (0 at the first point, 1 at the last).
  float WidthAt(float t) const { return Mathf::LerpUnclamped(startWidth, endWidth, Mathf::Clamp01(t)); }
  // The points in world space with their widths and colours (loop closes the line).
  void BakeRibbon(std::vector<RibbonPoint>& out) const;

  static constexpr int kMaxPositions = 65536;
};

class TrailRenderer : public Renderer {
  TIPTOE_COMPONENT(TrailRenderer, Renderer)
 public:
  // Scene fields.
  float time = 5.0f;  // seconds a point lasts
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // Forgets every point (a bullet's trail at each shot).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;
  void OnEnable() override;
  // Newest point first (at the object), oldest last.
  void BakeRibbon(std::vector<RibbonPoint>& out) const;

  static constexpr size_t kMaxPoints = 4096;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  void Record();
  std::vector<Point> points_;  // oldest first
};

}  // namespace tiptoe
