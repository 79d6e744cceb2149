#pragma once
// Everything the UI draws: images, raw images and text. A graphic fills its RectTransform's
// rectangle (without one, a 100 x 100 square around its pivot) with quads in its own space.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tiptoe {

class Canvas;
class Material;
class RectTransform;
class Texture;
struct Rect;

// One quad in the graphic's own space (y up). uvMin is the texture coordinate at the lower-left
// corner and uvMax at the upper-right one, in texture-data convention (row 0 at v = 0).
struct GraphicQuad {
  Vector2 min, max;
  Vector2 uvMin{0, 1}, uvMax{1, 0};
  Color color;
  std::shared_ptr<Texture> texture;
};

class Graphic : public Component {
  TIPTOE_COMPONENT(Graphic, Component)

 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Receives pointer presses (and hides what lies behind it from them).
  bool raycastTarget = true;
  // None: the default UI look.
  std::shared_ptr<Material> material;

  // The look of a button or toggle state (pressed, disabled), multiplied into the colour when
  // drawn; kept apart from color() so that colour tweens and state looks do not fight.
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }

  Canvas* canvas() const;
  RectTransform* rectTransform() const;
  // The rectangle the graphic fills, in its own space.
  Rect drawRect() const;

  // Appends the graphic's quads. `pixelsPerUnit` is how many window pixels one unit of the
  // graphic's space covers (text rasterises its glyphs at that resolution).
  virtual void Populate(std::vector<GraphicQuad>& out, float pixelsPerUnit) = 0;

 protected:
  friend struct GraphicFields;
  Color color_ = Color::white();

 private:
  Color tint_ = Color::white();
};

}  // namespace tiptoe
