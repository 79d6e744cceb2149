#pragma once
// A tiny software rasteriser for skin icons: flat-shaded, depth-tested triangles seen through an
// orthographic camera, into an RGBA image with a transparent background. Skin icons are drawn from
// the avatars themselves, so a new skin needs no hand-drawn picture.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tiptoe {

struct IconTriangle {
  Vector3 a, b, c;  // world space
  Color color;
};

class IconRasterizer {
 public:
  // `size` pixels square (clamped to 16..1024).
  explicit IconRasterizer(int size);

  // Frames the triangles: the camera looks along `viewDirection` and the picture fits the
  // triangles' extent with a margin.
  void Draw(const std::vector<IconTriangle>& triangles, Vector3 viewDirection);

  int size() const { return size_; }
  // Row-major RGBA, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Alpha at (x, y), y from the top; 0 outside.
  uint8_t AlphaAt(int x, int y) const;

 private:
  int size_;
  std::vector<uint8_t> pixels_;
  std::vector<float> depth_;
};

}  // namespace tiptoe
