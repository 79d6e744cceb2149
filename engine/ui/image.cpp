/*
 * Turns pictures into textured quads, one per element at most. Image starts from the full
 * rectangle, narrows it to the sprite's proportions if asked and then cuts it to the fill amount;
 * RawImage maps a chosen part of its texture onto the whole rectangle.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/render/texture.h"

namespace tiptoe {

// Image befriends this struct so that it can name the private fillAmount_.
struct ImageFields {
  static void Declare(TypeBuilder<Image>& t) { t.Field("fillAmount", &Image::fillAmount_); }
};

TIPTOE_DEFINE_COMPONENT(Image) {
  t.Field("sprite", &Image::sprite);
  t.Field("type", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  ImageFields::Declare(t);
  t.Field("preserveAspect", &Image::preserveAspect);
}

TIPTOE_DEFINE_COMPONENT(RawImage) {
  t.Field("texture", &RawImage::texture);
  t.Field("uvRect", &RawImage::uvRect);
}

// NaN and infinities become 0, which draws nothing on a filled image.
void Image::set_fillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f; }

void Image::Populate(std::vector<GraphicQuad>& out, float) {
  Rect r = drawRect();
  GraphicQuad q;
  q.min = r.min();
  q.max = {r.xMax(), r.yMax()};
  q.color = color_;
  q.texture = sprite;
  // The size checks keep the divisions below from meeting a zero; when they fail, the picture is
  // stretched over the rectangle.
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    // The rectangle is wider than the picture, so its height decides. A square sprite in a 200 x
    // 100 rectangle becomes 100 wide, with 50 free on each side.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      q.min.x = r.center().x - w * 0.5f;
      q.max.x = q.min.x + w;
    } else {
      float h = r.width / aspect;
      q.min.y = r.center().y - h * 0.5f;
      q.max.y = q.min.y + h;
    }
  }
  if (type == ImageType::Filled) {
    // Clamped again because the declared field refers to fillAmount_ directly, not through the
    // setter. The fill then measures the fitted picture, not the whole rectangle.
    float amount = Mathf::Clamp01(fillAmount_);
    if (amount <= 0) return;
    // Values other than 1 act like 0.
    bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      float cut = Mathf::LerpUnclamped(q.min.x, q.max.x, fromEnd ? 1 - amount : amount);
      // The texture is cut at the same fraction as the quad, so the picture is cropped and not
      // squeezed. An amount of 0.25 from the right cuts both at 0.75 and keeps the last quarter.
      float uvCut = Mathf::LerpUnclamped(q.uvMin.x, q.uvMax.x, fromEnd ? 1 - amount : amount);
      if (fromEnd)
        q.min.x = cut, q.uvMin.x = uvCut;
      else
        q.max.x = cut, q.uvMax.x = uvCut;
    } else {
      float cut = Mathf::LerpUnclamped(q.min.y, q.max.y, fromEnd ? 1 - amount : amount);
      // v runs from 1 at the bottom to 0 at the top, so a quarter filled from the bottom cuts at v
      // = 0.75.
      float uvCut = Mathf::LerpUnclamped(q.uvMin.y, q.uvMax.y, fromEnd ? 1 - amount : amount);
      if (fromEnd)
        q.min.y = cut, q.uvMin.y = uvCut;
      else
        q.max.y = cut, q.uvMax.y = uvCut;
    }
  }
  out.push_back(std::move(q));
}

void RawImage::Populate(std::vector<GraphicQuad>& out, float) {
  Rect r = drawRect();
  GraphicQuad q;
  q.min = r.min();
  q.max = {r.xMax(), r.yMax()};
  q.color = color_;
  q.texture = texture;
  // uvRect counts from the texture's lower-left corner; texture data starts at the top row.
  q.uvMin = {uvRect.x, 1 - uvRect.y};
  // The full uvRect {0, 0, 1, 1} gives uvMin (0, 1) and uvMax (1, 0), the same as GraphicQuad's
  // defaults.
  q.uvMax = {uvRect.x + uvRect.width, 1 - (uvRect.y + uvRect.height)};
  out.push_back(std::move(q));
}

}  // namespace tiptoe
