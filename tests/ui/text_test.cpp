/*
 * Checks text at two levels. LayoutText and DecodeUtf8 are called directly with made-up metrics,
 * so that each expected position can be worked out by hand. Text components are then drawn through
 * BuildUIDrawList with a real font, and the resulting quads are compared with the pixels of the
 * font's atlas. Building the list rasterises missing glyphs and may grow the atlas, so atlas
 * contents and coordinates are read only after it. Layout measures y upwards, while quads measure
 * it downwards in pixels.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

// Latin letters half an em wide, CJK characters one em; ascent 0.8 em, lines 1.2 em apart.
class FixedMetrics : public GlyphMetrics {
 public:
  // Spaces count as half an em too, so "one two" at size 10 is 7 x 5 = 35 wide.
  float Advance(char32_t c, float size) const override { return c >= 0x2E80 ? size : size * 0.5f; }
  float Ascent(float size) const override { return size * 0.8f; }
  float LineHeight(float size) const override { return size * 1.2f; }
};

// Turns each line into plain ASCII, with '#' for any other character, so that expected lines can
// be written as short strings.
std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> out;
  for (const std::u32string& line : r.lines) {
    std::string s;
    for (char32_t c : line) s += c < 0x80 ? static_cast<char>(c) : '#';
    out.push_back(s);
  }
  return out;
}

// The rectangle starts at {0, 0} with y upwards, so its top edge is at y = h.
TextSettings Box(float w, float h, TextAnchor a = TextAnchor::UpperLeft) {
  TextSettings s;
  s.fontSize = 10;  // ASCII letters 5 wide, lines 12 apart
  s.rect = {0, 0, w, h};
  s.alignment = a;
  return s;
}

TEST(TextLayout, BreaksAtLineBreaksAndWrapsAtSpaces) {
  FixedMetrics m;
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // A line that fills the width exactly still fits: "abcde" is 25 wide in 25. In the last case
  // "Lv.12 " takes 30 and one Han character 10, which makes 40, so the second character wraps.
  const Case cases[] = {
      {"60%\nOFF", 100, {"60%", "OFF"}},
      {"one two three", 40, {"one two", "three"}},  // 35 wide fits; the space does not start a line
      {"one two three", 30, {"one", "two", "three"}},
      {"abcdefghij", 25, {"abcde", "fghij"}},                                  // a word wider than the label breaks
      {"a\n\nb", 100, {"a", "", "b"}},                                         // blank lines stay
      {"\xE5\x85\x8D\xE8\xB4\xB9\xE7\x9A\xAE\xE8\x82\xA4", 25, {"##", "##"}},  // CJK breaks anywhere
      {"Lv.12 \xE7\x9A\xAE\xE8\x82\xA4", 40, {"Lv.12 #", "#"}},
  };
  for (const Case& c : cases) {
    // The height of 1000 keeps vertical truncation out of these cases.
    TextLayoutResult r = LayoutText(c.text, m, Box(c.width, 1000));
    EXPECT_EQ(Lines(r), c.lines) << c.text;
  }
  // Ten units hold only two letters, so a single line shows that Overflow ignores the width.
  TextSettings overflow = Box(10, 1000);
  overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(Lines(LayoutText("one two three", m, overflow)), (std::vector<std::string>{"one two three"}));
}

// Centred lines start at (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40. The two lines are 24 high:
// centred, their top is at 62 and the first baseline at 54; at the bottom, the top is at 24 and
// the baseline at 16.
TEST(TextLayout, AlignsLinesInsideTheRectangle) {
  FixedMetrics m;
  // "ab" is 10 wide; "abcd" 20; the box is 100 x 100; a line is 12 high, ascent 8.
  struct Case {
    TextAnchor anchor;
    float firstX, secondX, firstBaseline;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 100 - 8},
      {TextAnchor::UpperCenter, 45, 40, 92},
      {TextAnchor::UpperRight, 90, 80, 92},
      {TextAnchor::MiddleCenter, 45, 40, 50 + 12 - 8},  // the two lines, 24 high, centred
      {TextAnchor::LowerRight, 90, 80, 24 - 8},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = LayoutText("ab\nabcd", m, Box(100, 100, c.anchor));
    // The line break yields no glyph, so glyph 2 is the first letter of "abcd". The assertion
    // guards the indexing below.
    ASSERT_EQ(r.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(r.glyphs[0].origin.x, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.glyphs[2].origin.x, c.secondX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.glyphs[0].origin.y, c.firstBaseline) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.glyphs[2].origin.y, c.firstBaseline - 12) << static_cast<int>(c.anchor);
    EXPECT_EQ(r.lineWidths, (std::vector<float>{10, 20}));
  }
}

TEST(TextLayout, LineSpacingAndTruncation) {
  FixedMetrics m;
  TextSettings s = Box(100, 30);
  EXPECT_EQ(LayoutText("a\nb\nc", m, s).lines.size(), 2u);  // 12 + 12 fit in 30, a third does not
  // Lines are now 24 apart, so a second one no longer fits in 30.
  s.lineSpacing = 2;
  TextLayoutResult spaced = LayoutText("a\nb\nc", m, s);
  ASSERT_EQ(spaced.lines.size(), 1u);
  // Less than one line's height, so truncation drops even the first line.
  s.rect.height = 5;
  EXPECT_TRUE(LayoutText("a", m, s).glyphs.empty());
  // The rectangle is still 5 high and the spacing still 2: all three lines stay, 12 x 2 = 24
  // apart.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayoutResult all = LayoutText("a\nb\nc", m, s);
  ASSERT_EQ(all.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(all.glyphs[0].origin.y - all.glyphs[1].origin.y, 24);
}

// The first string covers sequences of one to four bytes. In the malformed ones each bad byte
// becomes its own U+FFFD and decoding resumes at the next byte, so the 'a' after 0xFF survives.
TEST(TextLayout, DecodesUtf8AndReplacesWhatIsNotText) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
  // The literal is split because a hex escape takes every hex digit that follows, and 'a' is one.
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "a"),
            (std::u32string{0xFFFD, U'a'}));
  EXPECT_EQ(DecodeUtf8("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD}));              // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));              // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
  // The carriage return is dropped, so a Windows line ending counts as one break.
  EXPECT_EQ(DecodeUtf8("a\r\nb"), (std::u32string{U'a', U'\n', U'b'}));
}

// The atlas rectangle a glyph quad's texture coordinates point at, in texels.
struct TexelRect {
  // y0 may be larger than y1, depending on which way the texture coordinates run, so users take
  // the minimum and maximum.
  int x0, y0, x1, y1;
};
// Corners 0 and 2 are opposite, so they span the rectangle. Rounding matters: a product that lands
// just below a whole texel would lose one if truncated.
TexelRect TexelsOf(const UIQuad& q, const Texture& atlas) {
  const auto at = [](float uv, int size) { return static_cast<int>(std::lround(uv * static_cast<float>(size))); };
  return {at(q.uv[0].x, atlas.width()), at(q.uv[0].y, atlas.height()), at(q.uv[2].x, atlas.width()),
          at(q.uv[2].y, atlas.height())};
}

// Atlas pixels with some coverage where a glyph quad's texture coordinates point.
int CoverageIn(const UIQuad& q, const Texture& atlas) {
  const TexelRect r = TexelsOf(q, atlas);
  int covered = 0;
  for (int y = std::min(r.y0, r.y1); y < std::max(r.y0, r.y1); ++y)
    for (int x = r.x0; x < r.x1; ++x) covered += atlas.GetPixel(x, y).a > 0;
  return covered;
}

// A label of 600 x 200 at the centre of the canvas, drawn with the default font. Without such a
// font SetUp skips, and the test body does not run with the null canvas and label.
class TextDrawing : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    font = Font::Default();
    if (!font) GTEST_SKIP() << "no system font with Chinese glyphs (scripts/setup installs fonts-droid-fallback)";
    canvas = MakeCanvas();
    label = MakeBox("Label", canvas->gameObject(), {0, 0}, {600, 200})->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
  }
  std::shared_ptr<Font> font;
  Canvas* canvas = nullptr;
  Text* label = nullptr;
};

TEST_F(TextDrawing, AChineseStringProducesOneGlyphQuadPerCharacterFromTheAtlas) {
  const std::string text = "\xE7\x9A\xAE\xE8\x82\xA4\xE5\x95\x86\xE5\xBA\x97";  // four Han characters
  for (char32_t c : DecodeUtf8(text)) EXPECT_TRUE(font->HasGlyph(c));
  label->set_text(text);
  label->set_color({1, 0, 0, 0.5f});
  // Taken before the build, because that is the call that rasterises the glyphs and raises the
  // version.
  uint64_t before = font->atlas()->version();
  UIDrawList list;
  BuildUIDrawList(world, 1080, 1920, list);
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_GT(font->atlas()->version(), before);  // glyphs were rasterised: the renderer re-uploads
  // Left of any position on screen, so the first glyph passes the order check.
  float previousX = -1;
  for (const UIQuad& q : list.quads) {
    EXPECT_EQ(q.texture, font->atlas());
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_GT(q.rect.w, 10);
    EXPECT_GT(q.rect.h, 10);
    EXPECT_GT(q.rect.x, previousX);  // left to right
    previousX = q.rect.x;
    // Some coverage was written where the glyph's texture coordinates point.
    EXPECT_GT(CoverageIn(q, *font->atlas()), 0);
  }
  uint64_t settled = font->atlas()->version();
  BuildUIDrawList(world, 1080, 1920, list);
  EXPECT_EQ(font->atlas()->version(), settled);  // cached glyphs are not drawn again
}

TEST_F(TextDrawing, AFrameWithMoreGlyphsThanTheFirstAtlasHoldsGrowsItAndDrawsThemAll) {
  // A font of this label's own starts with the smallest atlas; 100 Han characters at 80 pixels
  // take eight rows of 13 glyphs, more than 512 atlas rows.
  label->font = font->name();
  label->fontSize = 80;
  // A hundred characters at 80 pixels far exceed the 600 x 200 label. Without both overflow modes
  // they would wrap and be truncated, and the quad count would fall short.
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->verticalOverflow = VerticalWrapMode::Overflow;
  std::u32string han;
  // Steps of 7 give 100 different characters, from U+4E00 to U+50B5, so each needs its own place
  // in the atlas and all encode as three bytes.
  for (char32_t c = 0x4E00; han.size() < 100; c += 7) han += c;
  std::string text;
  // U+4E00, for example, becomes E4 B8 80.
  for (char32_t c : han)  // three UTF-8 bytes each
    text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
  label->set_text(text);
  UIDrawList list;
  BuildUIDrawList(world, 1080, 1920, list);
  ASSERT_EQ(list.quads.size(), han.size()) << "every glyph is drawn in the frame that first needs it";
  const Texture& atlas = *list.quads.front().texture;
  EXPECT_EQ(atlas.format(), TextureFormat::Alpha8);
  EXPECT_EQ(atlas.height(), Font::kMaxAtlasHeight) << "grown twice from " << Font::kFirstAtlasHeight;
  for (size_t i = 0; i < list.quads.size(); ++i) {
    const UIQuad& q = list.quads[i];
    EXPECT_EQ(q.texture.get(), &atlas);
    EXPECT_GT(CoverageIn(q, atlas), 0) << "glyph " << i;
    // Coordinates taken before the atlas grew would point at a shrunk copy of the place, over
    // other glyphs.
    const TexelRect a = TexelsOf(q, atlas);
    // Compares each pair of glyphs once. Rectangles exclude their end edge, so two that merely
    // touch count as apart.
    for (size_t j = 0; j < i; ++j) {
      const TexelRect b = TexelsOf(list.quads[j], atlas);
      const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || std::max(a.y0, a.y1) <= std::min(b.y0, b.y1) ||
                         std::max(b.y0, b.y1) <= std::min(a.y0, a.y1);
      EXPECT_TRUE(apart) << "glyphs " << j << " and " << i << " share atlas texels";
    }
  }
}

TEST_F(TextDrawing, LinesStackDownwardsAndCentredTextSitsInTheMiddle) {
  label->set_text("FLOOR\n7");
  label->alignment = TextAnchor::MiddleCenter;
  UIDrawList list;
  BuildUIDrawList(world, 1080, 1920, list);
  // Five letters and the digit; the line break draws nothing.
  ASSERT_EQ(list.quads.size(), 6u);
  const UIQuad& seven = list.quads.back();
  EXPECT_GT(seven.rect.y, list.quads[0].rect.y + 20);  // pixels grow downwards
  // The tolerance is needed because a quad need not sit exactly in the middle of its character's
  // advance.
  EXPECT_NEAR(seven.rect.x + seven.rect.w * 0.5f, 540, 8);
  float top = list.quads[0].rect.y, bottom = seven.rect.y + seven.rect.h;
  // Measures from the top of the F to the bottom of the 7, which is not quite the height of the
  // two lines, hence the wider margin around 1920 / 2.
  EXPECT_NEAR((top + bottom) * 0.5f, 960, 12);
}

// The list is built twice but one error is expected: a failed font must not be reported again on
// every frame.
TEST_F(TextDrawing, AnUnreadableFontIsOneErrorLineAndDrawsNothing) {
  label->set_text("Lv.3");
  label->font = "/nonexistent/font.ttf";
  Log::StartCapture();
  UIDrawList list;
  BuildUIDrawList(world, 1080, 1920, list);
  BuildUIDrawList(world, 1080, 1920, list);
  auto lines = Log::StopCapture();
  EXPECT_TRUE(list.quads.empty());
  // Stops the test before lines[0] is read from an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
}

TEST(FontFile, ANonFontFileIsRefusedWithItsName) {
  std::string error;
  // On Linux this file exists and can be opened, but holds the process's command line, so the load
  // has to fail on the content and not on a missing file.
  const char* path = "/proc/self/cmdline";
  EXPECT_EQ(Font::LoadFile(path, &error), nullptr);
  EXPECT_NE(error.find("font"), std::string::npos);
}

}  // namespace
}  // namespace tiptoe::testing
