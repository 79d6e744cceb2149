#pragma once
// Where the glyphs of a label go: UTF-8 decoding, line breaks (explicit ones, and wrapping at spaces
// or between CJK characters), line spacing, alignment and vertical truncation. Works in the label's
// own units (y up) from a font's metrics, so it can be checked without rasterising anything.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace tiptoe {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// What layout needs from a font, at a size in units (the em height).
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t codepoint, float size) const = 0;
  virtual float Ascent(float size) const = 0;
  // Distance from one baseline to the next at line spacing 1.
  virtual float LineHeight(float size) const = 0;
};

struct TextSettings {
  float fontSize = 14;
  Rect rect;  // the label's rectangle in its own space
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

struct PlacedGlyph {
  char32_t codepoint;
  Vector2 origin;  // pen position on the baseline
  int line;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible characters only (no spaces, no line breaks)
  std::vector<float> lineWidths;    // of the lines shown
  std::vector<std::u32string> lines;
};

// Invalid sequences become U+FFFD; carriage returns are dropped.
std::u32string DecodeUtf8(std::string_view text);
TextLayoutResult LayoutText(std::string_view text, const GlyphMetrics& font, const TextSettings& settings);

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::TextAnchor, {tiptoe::TextAnchor::UpperLeft, "UpperLeft"},
                  {tiptoe::TextAnchor::UpperCenter, "UpperCenter"}, {tiptoe::TextAnchor::UpperRight, "UpperRight"},
                  {tiptoe::TextAnchor::MiddleLeft, "MiddleLeft"}, {tiptoe::TextAnchor::MiddleCenter, "MiddleCenter"},
                  {tiptoe::TextAnchor::MiddleRight, "MiddleRight"}, {tiptoe::TextAnchor::LowerLeft, "LowerLeft"},
                  {tiptoe::TextAnchor::LowerCenter, "LowerCenter"}, {tiptoe::TextAnchor::LowerRight, "LowerRight"});
TIPTOE_ENUM_NAMES(tiptoe::HorizontalWrapMode, {tiptoe::HorizontalWrapMode::Wrap, "Wrap"},
                  {tiptoe::HorizontalWrapMode::Overflow, "Overflow"});
TIPTOE_ENUM_NAMES(tiptoe::VerticalWrapMode, {tiptoe::VerticalWrapMode::Truncate, "Truncate"},
                  {tiptoe::VerticalWrapMode::Overflow, "Overflow"});
