#pragma once
// A picture (or, without one, a plain colour) stretched over the element's rectangle, optionally
// cut to a fraction of it (a filled bar).
#include <memory>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace tiptoe {

class Image : public Graphic {
  TIPTOE_COMPONENT(Image, Graphic)

 public:
  enum class ImageType { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Texture> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0: the fill grows from the left (or bottom) edge; 1: from the right (or top) edge.
  int fillOrigin = 0;
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);
  // Keeps the picture's proportions, centred in the rectangle.
  bool preserveAspect = false;

  void Populate(std::vector<GraphicQuad>& out, float pixelsPerUnit) override;

 private:
  friend struct ImageFields;
  float fillAmount_ = 1;
};

// A texture drawn as it is, showing the part of it given by uvRect (fractions of the texture,
// origin at its lower-left corner).
class RawImage : public Graphic {
  TIPTOE_COMPONENT(RawImage, Graphic)

 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Populate(std::vector<GraphicQuad>& out, float pixelsPerUnit) override;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::Image::ImageType, {tiptoe::Image::ImageType::Simple, "Simple"},
                  {tiptoe::Image::ImageType::Filled, "Filled"});
TIPTOE_ENUM_NAMES(tiptoe::Image::FillMethod, {tiptoe::Image::FillMethod::Horizontal, "Horizontal"},
                  {tiptoe::Image::FillMethod::Vertical, "Vertical"});
