#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace tiptoe {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The fonts whose atlas found no room for a glyph while the frame was built.
using FullFonts = std::vector<std::shared_ptr<Font>>;

void Emit(const UIElement& e, Graphic& g, int screenHeight, std::vector<GraphicQuad>& scratch, UIDrawList& out,
          FullFonts& full) {
  scratch.clear();
  const Transform* t = g.transform();
  float pixelsPerUnit = std::fabs(t->lossyScale().y);
  g.Populate(scratch, pixelsPerUnit);
  if (auto* text = dynamic_cast<Text*>(&g))
    if (std::shared_ptr<Font> font = text->ResolveFont();
        font && font->full() && std::find(full.begin(), full.end(), font) == full.end())
      full.push_back(std::move(font));
  float planeDistance =
      e.canvas->renderMode == RenderMode::ScreenSpaceCamera && e.canvas->worldCamera ? e.canvas->planeDistance : 0.0f;
  float flip = static_cast<float>(screenHeight);
  for (GraphicQuad& q : scratch) {
    Color c = Multiply(q.color, g.tint());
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
      if (i == 0) x0 = x1 = quad.corners[i].x, y0 = y1 = quad.corners[i].y;
      x0 = std::min(x0, quad.corners[i].x), x1 = std::max(x1, quad.corners[i].x);
      y0 = std::min(y0, quad.corners[i].y), y1 = std::max(y1, quad.corners[i].y);
    }
    quad.rect = {x0, y0, x1 - x0, y1 - y0};
    quad.color = c;
    quad.texture = std::move(q.texture);
    quad.material = g.material;
    quad.clipped = e.clipped;
    if (e.clipped) quad.clip = {e.clip.x, flip - e.clip.yMax(), e.clip.width, e.clip.height};
    quad.planeDistance = planeDistance;
    out.quads.push_back(std::move(quad));
  }
}

// A particle effect below a screen canvas: one quad per particle, in window pixels, turned along the
// particle's flight so that a burst reads as flying pieces. Sizes and speeds are canvas units.
void EmitParticles(const UIElement& e, const ParticleSystem& ps, const ParticleSystemRenderer& r, int screenHeight,
                   UIDrawList& out) {
  const Transform* t = ps.transform();
  const bool local = ps.simulationSpace == ParticleSimulationSpace::Local;
  const float pixelsPerUnit = std::fabs(t->lossyScale().y);
  const float flip = static_cast<float>(screenHeight);
  const float planeDistance =
      e.canvas->renderMode == RenderMode::ScreenSpaceCamera && e.canvas->worldCamera ? e.canvas->planeDistance : 0.0f;
  const Color end = ps.endColor;
  for (const Particle& p : ps.particles()) {
    const float life = Mathf::Clamp01(p.age / p.lifetime);
    Color c = Color::LerpUnclamped(
        p.color, Color{p.color.r * end.r, p.color.g * end.g, p.color.b * end.b, p.color.a * end.a}, life);
    c.a *= e.alpha;
    if (c.a <= 0 || p.size <= 0) continue;
    const Vector3 at = local ? t->TransformPoint(p.position) : p.position;
    const Vector3 velocity = local ? t->TransformDirection(p.velocity) * pixelsPerUnit : p.velocity;
    // Pixels have y downwards.
    Vector2 along{velocity.x, -velocity.y};
    const float speed = along.magnitude();
    along = speed > 1e-6f ? along / speed : Vector2{1, 0};
    const Vector2 across{-along.y, along.x};
    const float half = p.size * 0.5f * pixelsPerUnit;
    float halfLength = half;
    if (r.renderMode == ParticleRenderMode::Stretch)
      halfLength = 0.5f * (p.size * r.lengthScale * pixelsPerUnit + speed * r.velocityScale);
    const Vector2 centre{at.x, flip - at.y};
    const Vector2 a = along * halfLength, b = across * half;
    UIQuad quad;
    quad.corners[0] = centre - a - b;
    quad.corners[1] = centre + a - b;
    quad.corners[2] = centre + a + b;
    quad.corners[3] = centre - a + b;
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const Vector2& corner : quad.corners) {
      x0 = std::min(x0, corner.x), x1 = std::max(x1, corner.x);
      y0 = std::min(y0, corner.y), y1 = std::max(y1, corner.y);
    }
    quad.rect = {x0, y0, x1 - x0, y1 - y0};
    quad.color = c;
    quad.material = r.sharedMaterial();
    quad.clipped = e.clipped;
    if (e.clipped) quad.clip = {e.clip.x, flip - e.clip.yMax(), e.clip.width, e.clip.height};
    quad.planeDistance = planeDistance;
    out.quads.push_back(std::move(quad));
  }
}

void Build(const std::vector<UIElement>& elements, int screenHeight, int64_t frame, UIDrawList& out, FullFonts& full) {
  out.Clear();
  std::vector<GraphicQuad> scratch;
  for (const UIElement& e : elements) {
    // Claimed even while faded out: the scene pass must never draw it at canvas coordinates.
    auto* particleRenderer = e.object->GetComponent<ParticleSystemRenderer>();
    if (particleRenderer && particleRenderer->enabled()) particleRenderer->MarkDrawnByUI(frame);
    if (e.alpha <= 0) continue;
    for (Graphic* g : e.object->GetComponents<Graphic>())
      if (g->enabled()) Emit(e, *g, screenHeight, scratch, out, full);
    if (particleRenderer && particleRenderer->enabled())
      if (auto* ps = e.object->GetComponent<ParticleSystem>())
        EmitParticles(e, *ps, *particleRenderer, screenHeight, out);
  }
}

}  // namespace

void BuildUIDrawList(World& world, int screenWidth, int screenHeight, UIDrawList& out) {
  std::vector<UIElement> elements = LayoutUI(world, screenWidth, screenHeight);
  // A full glyph atlas grows and the frame is laid out once more (the glyphs left out have room
  // now, and every texture coordinate is taken at the new size); at its largest it starts over,
  // once a frame, and whatever still does not fit (more text than the atlas holds) is left out of
  // this frame. An atlas grows to its largest in two steps, so four passes settle any frame.
  FullFonts full, cleared;
  for (int pass = 0; pass < 4; ++pass) {
    full.clear();
    Build(elements, screenHeight, world.frameCount(), out, full);
    bool changed = false;
    for (const std::shared_ptr<Font>& font : full) {
      if (font->GrowAtlas()) {
        changed = true;
      } else if (std::find(cleared.begin(), cleared.end(), font) == cleared.end()) {
        font->ClearAtlas();
        cleared.push_back(font);
        changed = true;
      }
    }
    if (!changed) break;
  }
}

}  // namespace tiptoe
