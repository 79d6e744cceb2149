/*
 * Turns a list of coloured triangles into a square RGBA picture. Draw builds a camera basis,
 * projects all corners once to find their extent, then projects them again to fill pixels through
 * a depth test. The pixel and depth buffers are set up only in the constructor, so a further Draw
 * paints into the same picture and is tested against the depths already there.
 */
#include "game/icons/icon_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tiptoe {

namespace {
// Light from the upper left front of the figure; flat colours with a soft ambient so no face goes
// black.
constexpr float kAmbient = 0.45f;
constexpr float kMargin = 0.08f;  // of the picture, on each side

struct Basis {
  Vector3 right, up, forward;
};

// Builds three perpendicular unit axes. Within about 8 degrees of vertical, the world's up is
// nearly parallel to the view and their cross product would vanish, so the world's forward
// replaces it.
Basis ViewBasis(Vector3 viewDirection) {
  Basis b;
  b.forward = viewDirection.normalized();
  Vector3 worldUp = std::fabs(b.forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
  b.right = Vector3::Cross(worldUp, b.forward).normalized();
  b.up = Vector3::Cross(b.forward, b.right);
  return b;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// The buffers are sized from the clamped size_, which must stay declared before them in the class.
// Infinite starting depth lets the first triangle on a pixel win.
IconRasterizer::IconRasterizer(int size)
    : size_(std::clamp(size, 16, 1024)),
      pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4, 0),
      depth_(static_cast<size_t>(size_) * static_cast<size_t>(size_), std::numeric_limits<float>::infinity()) {}

uint8_t IconRasterizer::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
  return pixels_[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4 + 3];
}

void IconRasterizer::Draw(const std::vector<IconTriangle>& triangles, Vector3 viewDirection) {
  if (triangles.empty()) return;
  const Basis view = ViewBasis(viewDirection);
  const Vector3 light = (view.right * -0.5f + view.up * 0.8f - view.forward * 0.6f).normalized();

  // Project into view space (x right, y up, z depth) and find the extent.
  float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  auto project = [&](Vector3 p) {
    return Vector3{Vector3::Dot(p, view.right), Vector3::Dot(p, view.up), Vector3::Dot(p, view.forward)};
  };
  for (const IconTriangle& t : triangles)
    for (Vector3 p : {t.a, t.b, t.c}) {
      Vector3 q = project(p);
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
  // The larger span sets one scale for both axes, which keeps proportions; the floor of 1e-4
  // prevents a division by zero. With 100 pixels and an extent of 2, the scale is 100 * 0.84 / 2 =
  // 42.
  const float extent = std::max({maxX - minX, maxY - minY, 1e-4f});
  const float scale = static_cast<float>(size_) * (1.0f - 2.0f * kMargin) / extent;
  const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
  // Flips y, since view space points up while row 0 is the top; z stays in view units for the
  // depth test.
  auto toPixel = [&](Vector3 q) {
    return Vector3{(q.x - cx) * scale + static_cast<float>(size_) * 0.5f,
                   static_cast<float>(size_) * 0.5f - (q.y - cy) * scale, q.z};
  };

  for (const IconTriangle& t : triangles) {
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
    if (normal.magnitude() < 1e-12f) continue;
    normal = normal.normalized();
    // Primitive meshes are closed, so the side facing the camera is the one to light either way.
    if (Vector3::Dot(normal, view.forward) > 0) normal = normal * -1.0f;
    const float shade = kAmbient + (1.0f - kAmbient) * std::max(0.0f, Vector3::Dot(normal, light));
    const Vector3 p0 = toPixel(project(t.a)), p1 = toPixel(project(t.b)), p2 = toPixel(project(t.c));
    // Twice the signed area on the picture. Dividing by it below makes the weights positive inside
    // the triangle for either winding; a triangle seen edge-on has none and is skipped.
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(area) < 1e-9f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Each weight is 1 at its own corner and 0 on the opposite edge. For corners (0,0), (4,0),
        // (0,4) the area is 16, and pixel centre (0.5,0.5) gets 0.75, 0.125 and 0.125.
        const float w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / area;
        const float w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x);
        // Smaller z is nearer the camera; on a tie the triangle drawn earlier stays.
        if (z >= depth_[at]) continue;
        depth_[at] = z;
        uint8_t* px4 = &pixels_[at * 4];
        px4[0] = ToByte(t.color.r * shade);
        px4[1] = ToByte(t.color.g * shade);
        px4[2] = ToByte(t.color.b * shade);
        px4[3] = 255;
      }
  }
}

}  // namespace tiptoe
