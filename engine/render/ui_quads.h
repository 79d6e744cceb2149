#pragma once
// The UI of one frame as the renderer draws it: tinted, optionally textured quads in window pixels,
// in back-to-front order. engine/ui's BuildUIDrawList walks the active canvases (camera canvases
// first, farthest plane first, then overlay canvases by sorting order; inside a canvas, hierarchy
// order: a child draws over its parent, a later sibling over an earlier one) and lays out every
// visible graphic.
//
// Pixels: origin at the window's top-left corner, x to the right, y downwards.
// Texture coordinates: (0, 0) is the first pixel row of the texture's RGBA data, v grows downwards.
// Text arrives as one quad per glyph, textured with the font atlas (white RGB, coverage in alpha),
// so every quad is drawn the same way: texture RGBA (white when none) x colour, alpha blended.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace tiptoe {

class Texture;
class Material;

struct UIRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const UIRect&) const = default;
};

struct UIQuad {
  // Corners in pixels: top-left, top-right, bottom-right, bottom-left of the graphic (rotated
  // elements give a rotated quad). uv[i] is the texture coordinate at corners[i].
  Vector2 corners[4];
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Axis-aligned bounds of the corners; the quad itself when the element is not rotated.
  UIRect rect;
  // Straight (not premultiplied) colour; alpha already includes every enclosing canvas group.
  Color color;
  std::shared_ptr<Texture> texture;    // none: plain colour
  std::shared_ptr<Material> material;  // none: the default UI look
  // Scissor rectangle in pixels, when `clipped` (content of scroll views and masks).
  bool clipped = false;
  UIRect clip;
  // 0 for overlay canvases; the canvas's plane distance for canvases drawn through a camera.
  float planeDistance = 0;
};

struct UIDrawList {
  std::vector<UIQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace tiptoe
