/*
 * Loads TrueType faces, measures their text and rasterises their glyphs on demand into one texture
 * per font. LoadFile parses the face and creates a blank atlas; Default and Icons each keep the
 * result of a single search for the life of the process. GetGlyph answers from its cache or packs
 * a new bitmap into the atlas, row by row. When no room is left it raises full_ and leaves the
 * clearing to the caller. ClearAtlas then drops the cached positions and the pixels together and
 * moves generation_ on, which tells holders of old positions to ask again.
 */
#include "engine/ui/font.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace tiptoe {

struct Font::Impl {
  // The stbtt_fontinfo points into these bytes instead of copying them, so they must stay
  // unchanged for as long as info is used.
  std::string bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  // Sizes are em sizes, not the distance from ascent to descent, so a line is usually taller than
  // `size`.
  float ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
  auto bytes = ReadWholeFile(path, kMaxFileBytes, error);
  if (!bytes) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->impl_->bytes = std::move(*bytes);
  // Taken after the move into impl_: a pointer into the earlier string might not survive it, and
  // info keeps this one.
  const auto* data = reinterpret_cast<const unsigned char*>(font->impl_->bytes.data());
  // Index 0 picks the first face when the file is a .ttc collection.
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (font->impl_->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    if (error) *error = "font " + path + ": not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent, &font->impl_->lineGap);
  font->set_name(path);
  // White with zero alpha, the same blank state that ClearAtlas restores.
  font->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
  font->atlas_->set_name("font atlas");
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static bool looked = false;
  static std::shared_ptr<Font> font;
  if (looked) return font;
  // Set before the search, so a failed search is remembered too and is neither repeated nor logged
  // again.
  looked = true;
  std::vector<std::string> candidates;
  // The environment's choice goes first; if it fails to load, the system fonts are still tried.
  if (const char* chosen = std::getenv("TIPTOE_FONT"); chosen && *chosen) candidates.emplace_back(chosen);
  // WenQuanYi Micro Hei covers Latin and Chinese in one face; Droid's fallback font has Chinese
  // but no Latin letters, so it only serves when nothing better is installed.
  candidates.insert(candidates.end(), {
                                          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                          "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                          "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
                                          "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      });
  std::string reasons;
  for (const std::string& path : candidates) {
    std::string error;
    if ((font = LoadFile(path, &error))) return font;
    reasons += (reasons.empty() ? "" : "; ") + error;
  }
  Log::Error("UI text: no font found, labels draw nothing (" + reasons + ")");
  return nullptr;
}

std::shared_ptr<Font> Font::Icons() {
  static bool looked = false;
  static std::shared_ptr<Font> font;
  if (looked) return font;
  looked = true;
  std::string path = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
  // Unlike TIPTOE_FONT, this replaces the built-in path, so there is no second attempt when it
  // fails to load.
  if (const char* chosen = std::getenv("TIPTOE_ICON_FONT"); chosen && *chosen) path = chosen;
  std::string error;
  font = LoadFile(path, &error);
  if (!font) Log::Error("UI icons: no icon font, icons draw nothing (" + error + ")");
  return font;
}

// The advance comes straight from the font's metrics, without kerning and without touching the
// atlas, so measuring text rasterises nothing.
float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * impl_->ScaleFor(size);
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->ScaleFor(size); }

float Font::LineHeight(float size) const {
  // descent is negative below the baseline, so subtracting it adds to the height: ascent 1900,
  // descent -500 and gap 0 make 2400 font units.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->ScaleFor(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

// Cached glyphs, shelf position and pixels must be reset together: a surviving cache entry would
// point at cleared or reused texels.
void Font::ClearAtlas() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
  ++generation_;
  std::vector<uint8_t> blank(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // The colour stays white where alpha is 0, so bilinear sampling at a glyph's edge fades out
  // without mixing in black.
  for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
  atlas_->SetPixels(kAtlasSize, kAtlasSize, std::move(blank));
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize) {
  // Clamped before the key is built, so sizes 300 and 256 share one entry and one bitmap.
  pixelSize = std::min(std::max(pixelSize, kMinPixelSize), kMaxPixelSize);
  auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const stbtt_fontinfo* info = &impl_->info;
  float scale = impl_->ScaleFor(static_cast<float>(pixelSize));
  int glyphIndex = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  // A missing character falls back to the replacement character; if that is missing too, index 0
  // draws the font's own missing-glyph shape.
  if (glyphIndex == 0) glyphIndex = stbtt_FindGlyphIndex(info, 0xFFFD);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  Glyph g;
  g.offsetX = x0;
  g.offsetY = y0;
  g.w = x1 - x0;
  g.h = y1 - y0;
  // Blank glyphs such as spaces are cached as ok and empty, and take no atlas space.
  if (g.w <= 0 || g.h <= 0 || stbtt_IsGlyphEmpty(info, glyphIndex)) {
    g.ok = g.empty = true;
    g.w = g.h = 0;
    return glyphs_[key] = g;
  }
  // full_ stays unset here, because starting the atlas over would not make room for such a glyph.
  if (g.w > kAtlasSize - 2 || g.h > kAtlasSize - 2) return g;  // cannot ever fit: not drawn
  // Shelf packing with a pixel of air around each glyph (bilinear sampling bleeds).
  if (shelfX_ + g.w + 1 > kAtlasSize) {
    // The row is used up, so a new shelf opens below its tallest glyph.
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + g.h + 1 > kAtlasSize) {
    full_ = true;  // the draw list starts the atlas over and lays the frame out again
    // Returned with ok false and not cached, so the same request is tried again after ClearAtlas.
    return g;
  }
  g.x = shelfX_ + 1;
  g.y = shelfY_ + 1;
  // Bitmaps 10 and 12 wide land at x = 1 and x = 12: the first covers 1 to 10 and column 11 stays
  // blank.
  shelfX_ += g.w + 1;
  shelfHeight_ = std::max(shelfHeight_, g.h + 1);

  std::vector<unsigned char> coverage(static_cast<size_t>(g.w) * g.h);
  stbtt_MakeGlyphBitmap(info, coverage.data(), g.w, g.h, g.w, scale, scale, glyphIndex);
  std::vector<uint8_t> rgba(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    // Coverage goes into alpha only; white RGB lets the text colour be multiplied in when drawn.
    rgba[i * 4 + 3] = coverage[i];
  }
  atlas_->SetPixelsRect(g.x, g.y, g.w, g.h, rgba.data());
  g.ok = true;
  return glyphs_[key] = g;
}

}  // namespace tiptoe
