#pragma once
// A TrueType font and the atlas its glyphs are rasterised into. Glyphs are rasterised on first use
// at the pixel size they are drawn at, into one shared RGBA texture (white, coverage in alpha);
// when the atlas is full it starts over empty, and whoever holds glyph positions from before
// (generation() changed) asks again.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text_layout.h"

namespace tiptoe {

class Texture;

class Font : public Object, public GlyphMetrics {
 public:
  // Fonts larger than this are refused (the Chinese fallback font is about 4 MB).
  static constexpr size_t kMaxFileBytes = 64u << 20;
  static constexpr int kAtlasSize = 1024;
  // Glyphs are rasterised between these pixel sizes.
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  ~Font() override;
  // None, with the reason, when the file cannot be read or is not a TrueType font.
  static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error);
  // The game's font: the first that loads of $TIPTOE_FONT and the system fonts known to cover
  // Latin and Chinese text. Looked up once; when none loads, one error line and none for ever.
  static std::shared_ptr<Font> Default();
  // The icon font the screens draw their symbols with (Font Awesome 4, as Debian packages it, or
  // $TIPTOE_ICON_FONT). Looked up once, like the default.
  static std::shared_ptr<Font> Icons();
  // What a label's `font` names to draw with the icon font.
  static constexpr const char* kIconFontName = "icons";

  float Advance(char32_t codepoint, float size) const override;
  float Ascent(float size) const override;
  float LineHeight(float size) const override;
  bool HasGlyph(char32_t codepoint) const;

  struct Glyph {
    bool ok = false;                 // rasterised (false: no room left in the atlas)
    bool empty = false;              // nothing to draw (a space or a blank glyph)
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas, pixels
    int offsetX = 0, offsetY = 0;    // bitmap's top-left from the pen, pixels, y down
  };
  // The glyph at `pixelSize` (clamped to the limits above), rasterised on first use.
  Glyph GetGlyph(char32_t codepoint, int pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // Grows whenever the atlas starts over.
  uint64_t generation() const { return generation_; }
  // A glyph found no room since the atlas last started over.
  bool full() const { return full_; }
  // Empties the atlas.
  void ClearAtlas();

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 0;
  bool full_ = false;
};

}  // namespace tiptoe
