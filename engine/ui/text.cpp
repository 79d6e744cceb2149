/*
 * Resolves a label's font, lays its text out in label units and turns the placed glyphs into
 * textured quads. Populate takes positions from Layout, then asks the font for each glyph at a
 * pixel size that follows the screen scale, so line breaks don't depend on that scale.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace tiptoe {

struct TextFields {
  static void Declare(TypeBuilder<Text>& t) { t.Field("text", &Text::text_); }
};

TIPTOE_DEFINE_COMPONENT(Text) {
  TextFields::Declare(t);
  t.Field("fontSize", &Text::fontSize).Min(0);
  t.Field("alignment", &Text::alignment);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("horizontalOverflow", &Text::horizontalOverflow);
  t.Field("verticalOverflow", &Text::verticalOverflow);
  t.Field("font", &Text::font);
}

std::shared_ptr<Font> Text::ResolveFont() {
  if (font.empty()) return Font::Default();
  if (font == Font::kIconFontName) return Font::Icons();
  // The path is remembered before loading, so a file that fails is neither reopened nor logged
  // again on later calls; they return null until the font name changes.
  if (font != loadedFontPath_) {
    loadedFontPath_ = font;
    std::string error;
    loadedFont_ = Font::LoadFile(font, &error);
    fontFailed_ = !loadedFont_;
    if (fontFailed_) Log::Error("Text on " + gameObject()->name() + ": " + error);
  }
  return loadedFont_;
}

TextLayoutResult Text::Layout() {
  std::shared_ptr<Font> f = ResolveFont();
  if (!f || text_.empty()) return {};
  TextSettings s;
  s.fontSize = static_cast<float>(std::max(fontSize, 0));
  s.rect = drawRect();
  s.alignment = alignment;
  s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  return LayoutText(text_, *f, s);
}

void Text::Populate(std::vector<GraphicQuad>& out, float pixelsPerUnit) {
  std::shared_ptr<Font> f = ResolveFont();
  if (!f || text_.empty() || fontSize <= 0 || !(pixelsPerUnit > 0)) return;
  TextLayoutResult layout = Layout();
  // Font size 14 at 1.5 pixels per unit rasterises at 21. If the clamp changes the size, the scale
  // computed from it still brings glyphs back to label size.
  int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
  pixelSize = std::min(std::max(pixelSize, Font::kMinPixelSize), Font::kMaxPixelSize);
  // Glyph bitmaps are in pixels of their raster size; this maps them back to label units.
  float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(pixelSize);
  const float atlasWidth = static_cast<float>(f->atlas()->width()),
              atlasHeight = static_cast<float>(f->atlas()->height());
  for (const PlacedGlyph& pg : layout.glyphs) {
    Font::Glyph g = f->GetGlyph(pg.codepoint, pixelSize);
    if (!g.ok || g.empty) continue;
    GraphicQuad q;
    float left = pg.origin.x + static_cast<float>(g.offsetX) * unitsPerPixel;
    // offsetY counts down from the baseline while label y goes up: at scale 0.5, offsetY -10 and h
    // 12 reach from 5 above it to 1 below.
    float top = pg.origin.y - static_cast<float>(g.offsetY) * unitsPerPixel;
    q.min = {left, top - static_cast<float>(g.h) * unitsPerPixel};
    q.max = {left + static_cast<float>(g.w) * unitsPerPixel, top};
    // Atlas rows count downwards, so the quad's bottom edge takes the larger row, g.y + g.h.
    q.uvMin = {static_cast<float>(g.x) / atlasWidth, static_cast<float>(g.y + g.h) / atlasHeight};
    q.uvMax = {static_cast<float>(g.x + g.w) / atlasWidth, static_cast<float>(g.y) / atlasHeight};
    q.color = color_;
    q.texture = f->atlas();
    out.push_back(std::move(q));
  }
}

}  // namespace tiptoe
