#pragma once
// How a label's text falls inside its rectangle when wrapped, whatever overflow the label itself
// allows: the layout tests see from it whether a text fits on one line.
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace tiptoe::testing {

inline TextLayoutResult WrappedInItsRect(const Text& label, const Font& font) {
  TextSettings settings;
  settings.fontSize = static_cast<float>(label.fontSize);
  settings.rect = label.gameObject()->GetComponent<RectTransform>()->rect();
  settings.alignment = label.alignment;
  return LayoutText(label.text(), font, settings);
}

}  // namespace tiptoe::testing
