// Label texts come from scene files and tables: any bytes must lay out without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/text_layout.h"

namespace {
class Metrics : public tiptoe::GlyphMetrics {
 public:
  float Advance(char32_t c, float size) const override { return c >= 0x2E80 ? size : size * 0.5f; }
  float Ascent(float size) const override { return size * 0.8f; }
  float LineHeight(float size) const override { return size * 1.2f; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  tiptoe::TextSettings s;
  s.fontSize = static_cast<float>(data[0] % 64);
  s.rect = {0, 0, static_cast<float>(data[1]) * 4, static_cast<float>(data[2]) * 4};
  s.alignment = static_cast<tiptoe::TextAnchor>(data[3] % 9);
  s.horizontalOverflow = data[3] & 0x10 ? tiptoe::HorizontalWrapMode::Overflow : tiptoe::HorizontalWrapMode::Wrap;
  s.verticalOverflow = data[3] & 0x20 ? tiptoe::VerticalWrapMode::Overflow : tiptoe::VerticalWrapMode::Truncate;
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  Metrics m;
  tiptoe::TextLayoutResult r = tiptoe::LayoutText(text, m, s);
  // Every visible character of the text is placed at most once.
  if (r.glyphs.size() > tiptoe::DecodeUtf8(text).size()) std::abort();
  for (const auto& g : r.glyphs)
    if (g.line < 0 || static_cast<size_t>(g.line) >= r.lines.size()) std::abort();
  return 0;
}
