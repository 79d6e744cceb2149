#pragma once
// A TrueType font and the atlas its glyphs are rasterised into. Glyphs are rasterised on first use
// at the pixel size they are drawn at, into one shared single-channel texture (coverage, drawn as
// white with that alpha). The atlas starts a few rows of glyphs tall and, when a glyph finds no
// room, is full(): the draw list then grows it (twice as tall, the glyphs kept where they are) or,
// at its tallest, starts it over empty, and lays the frame out again. Whoever holds texture
// coordinates from before (generation() changed) asks again. Its width stays: glyphs are packed,
// and texture coordinates across them computed, exactly as in a full-size atlas, so text draws
// the same to the last bit.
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
  // The atlas in pixels: as tall as the first screen's labels take (every level's screens fit), and
  // growing to at most square.
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kFirstAtlasHeight = 256;
  static constexpr int kMaxAtlasHeight = 1024;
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
  // Grows whenever the atlas starts over or grows.
  uint64_t generation() const { return generation_; }
  // A glyph found no room since the atlas last grew or started over.
  bool full() const { return full_; }
  // Doubles the atlas's height, keeping every glyph where it is; false at the largest size.
  bool GrowAtlas();
  // Empties the atlas (its size stays).
  void ClearAtlas();

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
  // Where the next glyph goes; false when the atlas has no room for a w x h bitmap.
  bool Place(int w, int h, Glyph& g);
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 0;
  bool full_ = false;
};

}  // namespace tiptoe
