#pragma once
// Screen states that also change how their screen is drawn: the canvas render mode, or the
// material of an image.
#include <memory>

#include "engine/ui/canvas.h"
#include "game/states/as_state.h"

namespace tiptoe {

class Material;

// A UIState that, on enter, switches the canvas on the root of its own hierarchy to overlay
// rendering (renderMode overlay) or to rendering through the main camera at a plane distance of 20
// (any other mode, world space included), and on exit back to overlay. Without a root canvas only
// the object is shown and hidden.
class UIRenderModeState : public UIState {
  TIPTOE_COMPONENT(UIRenderModeState, UIState)

 public:
  void Enter(ASState* from) override;
  void Exit(ASState* to) override;

  RenderMode renderMode = RenderMode::ScreenSpaceCamera;

 private:
  Canvas* RootCanvas() const;
};

// Gives the image on its own object (an Image, or else a RawImage) `material` on enter and the
// remembered one back on exit. Leaves the object's activity alone; without an image it does nothing.
class ShaderState : public ASState {
  TIPTOE_COMPONENT(ShaderState, ASState)

 public:
  void Enter(ASState* from) override;
  void Exit(ASState* to) override;

  std::shared_ptr<Material> material;
  std::shared_ptr<Material> temp;
};

}  // namespace tiptoe
