/*
 * Loads a TrueType file through stb_truetype, answers text metrics from it and rasterises glyphs
 * on demand into one coverage atlas. GetGlyph tries the glyph cache first, then measures, packs
 * with Place and uploads the bitmap. When packing fails it only sets full_; the caller has to grow
 * or clear the atlas and ask again. The glyph cache, the shelf position and the atlas pixels
 * describe one layout, so they must change together.
 */
#include "engine/ui/font.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/log.h"
#include "engine/render/mapped_file.h"
#include "engine/render/texture.h"

namespace tiptoe {

struct Font::Impl {
  // Mapped: the Chinese font is 5 MB, of which a screen touches the tables and a few glyphs.
  std::optional<MappedFile> file;
  // stb_truetype keeps a pointer to the font bytes, not a copy, so the mapping must live as long
  // as this.
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  // The size is that of the em square, not ascent to descent: at 2048 units per em, size 32 scales
  // by 1/64.
  float ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
  auto file = MappedFile::Open(path, kMaxFileBytes, error);
  if (!file) return nullptr;
  std::shared_ptr<Font> font(new Font());
  // The mapping moves to its final owner before its bytes are taken, since info will point into
  // them.
  font->impl_->file = std::move(file);
  const std::string_view bytes = font->impl_->file->bytes();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A file shorter than the 12-byte font header is refused before stb_truetype reads it. Index 0
  // picks the first face of a .ttc collection.
  int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    if (error) *error = "font " + path + ": not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent, &font->impl_->lineGap);
  font->set_name(path);
  font->atlas_ = std::make_shared<Texture>(kAtlasWidth, kFirstAtlasHeight, TextureFormat::Alpha8);
  font->atlas_->set_name("font atlas");
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static bool looked = false;
  static std::shared_ptr<Font> font;
  if (looked) return font;
  // Set before the search so that failure is remembered too: later calls return null without
  // reading files or logging again.
  looked = true;
  std::vector<std::string> candidates;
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
  // Unlike in Default(), the chosen file replaces the packaged path, so there is no second try if
  // it fails to load.
  if (const char* chosen = std::getenv("TIPTOE_ICON_FONT"); chosen && *chosen) path = chosen;
  std::string error;
  font = LoadFile(path, &error);
  if (!font) Log::Error("UI icons: no icon font, icons draw nothing (" + error + ")");
  return font;
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * impl_->ScaleFor(size);
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->ScaleFor(size); }

float Font::LineHeight(float size) const {
  // descent is negative below the baseline, hence the subtraction: 1900, -500 and 0 give 2400
  // units.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->ScaleFor(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

void Font::ClearAtlas() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
  ++generation_;
  const int w = atlas_->width(), h = atlas_->height();
  // Old coverage has to go, or it would show in the air left around newly placed glyphs.
  atlas_->SetPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0));
}

bool Font::GrowAtlas() {
  const int width = atlas_->width(), old = atlas_->height();
  if (old >= kMaxAtlasHeight) return false;
  std::vector<uint8_t> grown = atlas_->pixels();
  // With the width unchanged, new rows go after the old ones and every glyph keeps its pixel
  // position. Normalised v does change (row 128 goes from 0.5 to 0.25 when 256 rows become 512),
  // so generation_ must move on.
  grown.resize(static_cast<size_t>(width) * old * 2, 0);
  atlas_->SetPixels(width, old * 2, std::move(grown));
  full_ = false;
  ++generation_;
  return true;
}

// Works on copies of the shelf position, so a failed try changes nothing and a smaller glyph may
// still fit. In a 1024-wide atlas, a 30-wide glyph at x 1000 would need 1031, so it opens a new
// shelf below.
bool Font::Place(int w, int h, Glyph& g) {
  // Shelf packing with a pixel of air around each glyph (bilinear sampling bleeds).
  int x = shelfX_, y = shelfY_, shelfHeight = shelfHeight_;
  if (x + w + 1 > atlas_->width()) {
    y += shelfHeight + 1;
    x = 0;
    shelfHeight = 0;
  }
  if (x + w + 1 > atlas_->width() || y + h + 1 > atlas_->height()) return false;
  g.x = x + 1;
  g.y = y + 1;
  shelfX_ = x + w + 1;
  shelfY_ = y;
  shelfHeight_ = std::max(shelfHeight, h + 1);
  return true;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize) {
  // Clamped before the key is built, so sizes 256 and 300 share one cached bitmap.
  pixelSize = std::min(std::max(pixelSize, kMinPixelSize), kMaxPixelSize);
  auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const stbtt_fontinfo* info = &impl_->info;
  float scale = impl_->ScaleFor(static_cast<float>(pixelSize));
  int glyphIndex = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  // A missing character draws as U+FFFD; if the font lacks that too, index 0 remains, the font's
  // own missing-glyph shape.
  if (glyphIndex == 0) glyphIndex = stbtt_FindGlyphIndex(info, 0xFFFD);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  Glyph g;
  g.offsetX = x0;
  g.offsetY = y0;
  g.w = x1 - x0;
  g.h = y1 - y0;
  // Blank glyphs are cached as ok without taking atlas room, so a space can't mark the atlas full.
  if (g.w <= 0 || g.h <= 0 || stbtt_IsGlyphEmpty(info, glyphIndex)) {
    g.ok = g.empty = true;
    g.w = g.h = 0;
    return glyphs_[key] = g;
  }
  // full_ stays untouched, since growing or clearing could not help this glyph.
  if (g.w > kAtlasWidth - 2 || g.h > kMaxAtlasHeight - 2) return g;  // cannot ever fit: not drawn
  if (!Place(g.w, g.h, g)) {
    full_ = true;  // the draw list grows the atlas (or starts it over) and lays the frame out again
    // Left out of the cache, so the next request tries to place it again.
    return g;
  }
  std::vector<unsigned char> coverage(static_cast<size_t>(g.w) * g.h);
  stbtt_MakeGlyphBitmap(info, coverage.data(), g.w, g.h, g.w, scale, scale, glyphIndex);
  atlas_->SetPixelsRect(g.x, g.y, g.w, g.h, coverage.data());
  g.ok = true;
  return glyphs_[key] = g;
}

}  // namespace tiptoe
