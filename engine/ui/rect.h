#pragma once
// An axis-aligned rectangle: lower-left corner and size (y up, as UI space is), and its field codec
// ([x, y, width, height] in scene files).
#include "engine/core/codecs.h"
#include "engine/core/math.h"

namespace tiptoe {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  bool operator==(const Rect&) const = default;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

template <>
struct FieldCodec<Rect> {
  static bool Load(Rect& out, const Json& v, FieldContext& ctx) {
    float f[4];
    if (!codec_detail::ReadFloats(v, f, 4, 4, ctx, "[x, y, width, height]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static Json Save(Rect r, FieldContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

}  // namespace tiptoe
