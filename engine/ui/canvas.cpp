/*
 * Registers the canvas components, lists enabled canvases with their world and fits a root screen
 * canvas to the window. FitToScreen gets its factor from ScaleFor, divides the window size by it
 * for the rectangle and sets the same factor as the transform's scale, so the two cancel out and
 * the canvas covers the window.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Canvas) {
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("planeDistance", &Canvas::planeDistance).Min(0);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

TIPTOE_DEFINE_COMPONENT(CanvasScaler) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  t.Field("scaleFactor", &CanvasScaler::scaleFactor).Min(0);
  t.Field("referenceResolution", &CanvasScaler::referenceResolution);
  t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0, 1);
}

void Canvas::OnEnable() { RegistryOf<Canvas>(*world()).Add(this); }
void Canvas::OnDisable() { RegistryOf<Canvas>(*world()).Remove(this); }

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top of the hierarchy and keeps the last canvas found, so the outermost
  // one wins over nearer ones.
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  constexpr float kMinScale = 1e-4f;
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return std::isfinite(scaleFactor) && scaleFactor > kMinScale ? scaleFactor : 1.0f;
  // Written as negated comparisons so that a NaN resolution also falls back to 1.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screenWidth <= 0 || screenHeight <= 0)
    return 1.0f;
  float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  // For a 2160x1920 window, a 1080x1920 reference and a match of 0.5, the logarithms 1 and 0 blend
  // to 0.5, a scale of about 1.41.
  float scale = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
  return std::isfinite(scale) && scale > kMinScale ? scale : 1.0f;
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  if (!isScreenSpace() || !isRootCanvas()) return;
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(screenWidth, screenHeight) : 1.0f;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  // With both anchors on the same point, sizeDelta below is the full size of the rectangle.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0.5f, 0.5f});
  // A 540x960 window at factor 0.5 gives a 1080x1920 rectangle. ScaleFor returns no zero or
  // non-finite factor, which this division relies on.
  rt->set_sizeDelta({static_cast<float>(screenWidth) / scaleFactor_, static_cast<float>(screenHeight) / scaleFactor_});
  Transform* t = transform();
  Vector3 centre{screenWidth * 0.5f, screenHeight * 0.5f, 0};
  // The canvas is the frame of UI space: its pose is set, not authored.
  if (!(t->position() == centre)) t->set_position(centre);
  if (!(t->rotation() == Quaternion::identity())) t->set_rotation(Quaternion::identity());
  Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
  if (!(t->localScale() == scale)) t->set_localScale(scale);
  rt->Sync();
}

}  // namespace tiptoe
