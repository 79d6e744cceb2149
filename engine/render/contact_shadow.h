#pragma once
// A soft round shadow on the floor under an object: what grounds a figure or a prop in a flat-lit
// scene. The renderer draws it as a dark disc, darkest at the centre and fading to nothing at
// `radius`, lying just above the object's own origin (figures and props stand on theirs), after
// the opaque surfaces and before the blended ones of the transparent queue, so a vision cone over
// it stays bright. It joins the renderers' registry while enabled, so hiding the object hides it.
#include "engine/render/renderer.h"

namespace tiptoe {

class ContactShadow : public Renderer {
  TIPTOE_COMPONENT(ContactShadow, Renderer)
 public:
  // World units across half the disc, at the object's scale 1.
  float radius = 0.45f;
  // Share of the light taken away at the centre, 0 to 1.
  float strength = 0.45f;
  // Drawn in this queue: after the figures (2200), before the cones (3000).
  static constexpr int kQueue = 2500;
};

}  // namespace tiptoe
