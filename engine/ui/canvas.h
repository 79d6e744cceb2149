#pragma once
// The root of a UI: every graphic below a Canvas is drawn by it. Screen canvases cover the window:
// their rectangle is the window size divided by the scale factor (from a CanvasScaler on the same
// object; 1 without one) and they sit at the window's centre scaled by that factor, so UI space is
// window pixels (origin bottom-left, y up) and a child anchored to a corner stays in that corner.
//
// Draw order: canvases drawn through a camera first, farthest plane first, then overlay canvases
// by sortingOrder (ties: scene order); a later canvas draws over an earlier one and receives
// pointer presses before it. A camera canvas is laid out exactly like an overlay canvas; its
// plane distance travels with its quads so the renderer can place them in the scene. World-space
// canvases keep their authored pose and size and are not part of the screen draw list.
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  TIPTOE_COMPONENT(Canvas, Component)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a ScreenSpaceCamera canvas; without one the canvas draws as an overlay.
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;

  // Set by layout: the factor between canvas units and window pixels.
  float scaleFactor() const { return scaleFactor_; }
  // The outermost canvas above this one (itself when it is a root).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

  // Sizes and places a root screen canvas for a window of the given size in pixels.
  void FitToScreen(int screenWidth, int screenHeight);

  // Enabled canvases join their world's RegistryOf<Canvas>, the list layout and drawing start from.
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
};

// How a canvas scales with the window.
class CanvasScaler : public Component {
  TIPTOE_COMPONENT(CanvasScaler, Component)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // Constant pixel size: canvas units per pixel.
  float scaleFactor = 1;
  // Scale with screen size: the layout's design size, and how much the width (0) or the height (1)
  // decides the scale; in between the two scales are blended logarithmically.
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::RenderMode, {tiptoe::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {tiptoe::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                  {tiptoe::RenderMode::WorldSpace, "WorldSpace"});
TIPTOE_ENUM_NAMES(tiptoe::CanvasScaler::ScaleMode,
                  {tiptoe::CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {tiptoe::CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
