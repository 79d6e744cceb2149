#include "engine/ui/text_layout.h"

namespace tiptoe {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Longest label text laid out; longer texts are cut (a label is never a document).
constexpr size_t kMaxCharacters = 1 << 16;

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

float Width(const std::u32string& s, size_t from, size_t to, const GlyphMetrics& font, float size) {
  float w = 0;
  for (size_t i = from; i < to; ++i) w += font.Advance(s[i], size);
  return w;
}

// Splits one paragraph into lines no wider than `maxWidth` (where possible).
void WrapParagraph(const std::u32string& p, const GlyphMetrics& font, float size, float maxWidth,
                   std::vector<std::u32string>& out) {
  const size_t before = out.size();
  size_t lineStart = 0;
  float lineWidth = 0;
  size_t i = 0;
  while (i < p.size()) {
    // The next unit: a run of spaces, one CJK character, or a word.
    size_t end = i + 1;
    if (IsSpace(p[i])) {
      while (end < p.size() && IsSpace(p[end])) ++end;
    } else if (!BreaksAnywhere(p[i])) {
      while (end < p.size() && !IsSpace(p[end]) && !BreaksAnywhere(p[end])) ++end;
    }
    float unitWidth = Width(p, i, end, font, size);
    bool spaces = IsSpace(p[i]);
    if (!spaces && lineWidth + unitWidth > maxWidth && i > lineStart) {
      // Break before this unit; trailing spaces of the line do not count.
      size_t lineEnd = i;
      while (lineEnd > lineStart && IsSpace(p[lineEnd - 1])) --lineEnd;
      out.push_back(p.substr(lineStart, lineEnd - lineStart));
      lineStart = i;
      lineWidth = 0;
    }
    if (!spaces && unitWidth > maxWidth && end - i > 1) {
      // A word wider than the label: break it between characters.
      for (size_t k = i; k < end; ++k) {
        float a = font.Advance(p[k], size);
        if (lineWidth + a > maxWidth && k > lineStart) {
          out.push_back(p.substr(lineStart, k - lineStart));
          lineStart = k;
          lineWidth = 0;
        }
        lineWidth += a;
      }
      i = end;
      continue;
    }
    if (spaces && i == lineStart && out.size() > before) {
      // Spaces at the start of a wrapped line vanish into the break.
      lineStart = end;
      i = end;
      continue;
    }
    lineWidth += unitWidth;
    i = end;
  }
  size_t lineEnd = p.size();
  if (out.size() > before && lineStart >= lineEnd) return;
  out.push_back(p.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(std::min(text.size(), kMaxCharacters));
  size_t i = 0;
  while (i < text.size() && out.size() < kMaxCharacters) {
    auto b = static_cast<unsigned char>(text[i]);
    char32_t c;
    size_t len;
    if (b < 0x80)
      c = b, len = 1;
    else if ((b & 0xE0) == 0xC0)
      c = b & 0x1F, len = 2;
    else if ((b & 0xF0) == 0xE0)
      c = b & 0x0F, len = 3;
    else if ((b & 0xF8) == 0xF0)
      c = b & 0x07, len = 4;
    else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) {
      auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMinForLength[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (c != U'\r') out.push_back(c);
    i += len;
  }
  return out;
}

TextLayoutResult LayoutText(std::string_view text, const GlyphMetrics& font, const TextSettings& s) {
  TextLayoutResult result;
  float size = s.fontSize > 0 ? s.fontSize : 0;
  if (size <= 0) return result;
  std::u32string all = DecodeUtf8(text);

  std::vector<std::u32string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size() && all[i] != U'\n') continue;
    std::u32string paragraph = all.substr(start, i - start);
    if (s.horizontalOverflow == HorizontalWrapMode::Wrap)
      WrapParagraph(paragraph, font, size, s.rect.width, lines);
    else
      lines.push_back(std::move(paragraph));
    start = i + 1;
  }

  float lineHeight = font.LineHeight(size) * s.lineSpacing;
  float ascent = font.Ascent(size);
  if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
    // Only whole lines that fit are shown; the first line's height is the font's ascent and descent.
    float first = font.LineHeight(size);
    size_t fit = 0;
    while (fit < lines.size() && first + lineHeight * static_cast<float>(fit) <= s.rect.height + 1e-3f) ++fit;
    lines.resize(fit);
  }
  if (lines.empty()) return result;

  float blockHeight = font.LineHeight(size) + lineHeight * static_cast<float>(lines.size() - 1);
  int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  int column = static_cast<int>(s.alignment) % 3;
  float top = row == 0   ? s.rect.yMax()
              : row == 1 ? s.rect.center().y + blockHeight * 0.5f
                         : s.rect.yMin() + blockHeight;

  for (size_t li = 0; li < lines.size(); ++li) {
    const std::u32string& line = lines[li];
    float width = Width(line, 0, line.size(), font, size);
    float x = column == 0 ? s.rect.xMin() : column == 1 ? s.rect.center().x - width * 0.5f : s.rect.xMax() - width;
    float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (char32_t c : line) {
      if (!IsSpace(c)) result.glyphs.push_back({c, {x, baseline}, static_cast<int>(li)});
      x += font.Advance(c, size);
    }
    result.lineWidths.push_back(width);
  }
  result.lines = std::move(lines);
  return result;
}

}  // namespace tiptoe
