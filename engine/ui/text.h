#pragma once
// A text label: UTF-8 text (Latin and Chinese alike) in the game's font, sized in canvas units,
// aligned inside the element's rectangle, over several lines when it has line breaks or wraps.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace tiptoe {

class Font;

class Text : public Graphic {
  TIPTOE_COMPONENT(Text, Graphic)

 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // A font file path; empty: the game's font (Font::Default()); "icons": the icon font.
  std::string font;

  // The font drawn with: the named one (an unreadable one is one error line and draws nothing),
  // else the default.
  std::shared_ptr<Font> ResolveFont();
  // Where the glyphs go, in the label's own space; empty without a font.
  TextLayoutResult Layout();
  void Populate(std::vector<GraphicQuad>& out, float pixelsPerUnit) override;

 private:
  friend struct TextFields;
  std::string text_;
  std::string loadedFontPath_;
  std::shared_ptr<Font> loadedFont_;
  bool fontFailed_ = false;
};

}  // namespace tiptoe
