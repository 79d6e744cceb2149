/*
 * Declares the fields shared by all graphics and finds the canvas and rectangle a graphic belongs
 * to. The lookups run on each call, so callers should keep the result within a tight loop.
 */
#include "engine/ui/graphic.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {

// Graphic befriends this struct so that it can name the protected color_. tint_ is not declared,
// which keeps button looks out of the declared fields.
struct GraphicFields {
  static void Declare(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::color_); }
};

TIPTOE_DEFINE_ABSTRACT_COMPONENT(Graphic) {
  GraphicFields::Declare(t);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Field("material", &Graphic::material);
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Rect Graphic::drawRect() const {
  if (RectTransform* rt = rectTransform()) return rt->rect();
  return {-50, -50, 100, 100};
}

}  // namespace tiptoe
