/*
 * Turns laid-out UI elements into textured quads in window pixels. LayoutUI gives the elements
 * back to front, and Build asks the enabled graphics of each for quads in that order, so the list
 * runs back to front too. Emit takes each quad through the graphic's transform, flips y, and folds
 * the tint and the canvas group alpha into its colour.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace tiptoe {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Emit(const UIElement& e, Graphic& g, int screenHeight, std::vector<GraphicQuad>& scratch, UIDrawList& out) {
  scratch.clear();
  const Transform* t = g.transform();
  // The vertical scale alone stands for both axes; fabs keeps it positive for a mirrored element.
  float pixelsPerUnit = std::fabs(t->lossyScale().y);
  g.Populate(scratch, pixelsPerUnit);
  // Stays 0 for a camera canvas without a camera, which ui_layout.cpp sorts with the overlays as
  // well.
  float planeDistance =
      e.canvas->renderMode == RenderMode::ScreenSpaceCamera && e.canvas->worldCamera ? e.canvas->planeDistance : 0.0f;
  float flip = static_cast<float>(screenHeight);
  for (GraphicQuad& q : scratch) {
    Color c = Multiply(q.color, g.tint());
    // With quad alpha 1, tint alpha 0.5 and group alpha 0.5, 0.25 is left; at 0 the quad is
    // dropped.
    c.a *= e.alpha;
    if (c.a <= 0) continue;
    UIQuad quad;
    // Corners top-left, top-right, bottom-right, bottom-left; UI space has y up, pixels y down.
    const Vector2 local[4] = {{q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}, {q.min.x, q.min.y}};
    const Vector2 uv[4] = {
        {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
      Vector3 w = t->TransformPoint({local[i].x, local[i].y, 0});
      quad.corners[i] = {w.x, flip - w.y};
      quad.uv[i] = uv[i];
      // The first corner seeds the bounds. The rect ends up as the upright box round all four
      // corners, larger than the quad when that is rotated.
      if (i == 0) x0 = x1 = quad.corners[i].x, y0 = y1 = quad.corners[i].y;
      x0 = std::min(x0, quad.corners[i].x), x1 = std::max(x1, quad.corners[i].x);
      y0 = std::min(y0, quad.corners[i].y), y1 = std::max(y1, quad.corners[i].y);
    }
    quad.rect = {x0, y0, x1 - x0, y1 - y0};
    quad.color = c;
    quad.texture = std::move(q.texture);
    quad.material = g.material;
    quad.clipped = e.clipped;
    // The flip makes the clip's top edge its y: with y 100, height 50 and a 600 pixel window, 600
    // - 150 gives 450.
    if (e.clipped) quad.clip = {e.clip.x, flip - e.clip.yMax(), e.clip.width, e.clip.height};
    quad.planeDistance = planeDistance;
    out.quads.push_back(std::move(quad));
  }
}

void Build(const std::vector<UIElement>& elements, int screenHeight, UIDrawList& out) {
  out.Clear();
  std::vector<GraphicQuad> scratch;
  for (const UIElement& e : elements) {
    if (e.alpha <= 0) continue;
    for (Graphic* g : e.object->GetComponents<Graphic>())
      if (g->enabled()) Emit(e, *g, screenHeight, scratch, out);
  }
}

}  // namespace

void BuildUIDrawList(World& world, int screenWidth, int screenHeight, UIDrawList& out) {
  std::vector<UIElement> elements = LayoutUI(world, screenWidth, screenHeight);
  Build(elements, screenHeight, out);
  // A full glyph atlas starts over and the frame is laid out once more; whatever still does not
  // fit (more text than the atlas holds) is left out of this frame.
  std::shared_ptr<Font> font = Font::Default();
  // The same elements are used again, and Build clears `out`, so no quad of the first pass stays.
  // There is no third pass.
  if (font && font->full()) {
    font->ClearAtlas();
    Build(elements, screenHeight, out);
  }
}

}  // namespace tiptoe
