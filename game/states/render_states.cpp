/*
 * States that change drawing along with the switch: one sets the root canvas's render mode after
 * toggling its object, the other swaps an image's material and keeps the old one in temp until
 * exit.
 */
#include "game/states/render_states.h"

#include "engine/core/codecs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(UIRenderModeState) { t.Field("renderMode", &UIRenderModeState::renderMode); }

TIPTOE_DEFINE_COMPONENT(ShaderState) { t.Field("material", &ShaderState::material); }

// Looks only at the topmost object; a canvas further down the hierarchy is not found.
Canvas* UIRenderModeState::RootCanvas() const { return transform()->root()->gameObject()->GetComponent<Canvas>(); }

void UIRenderModeState::Enter(ASState* from) {
  UIState::Enter(from);
  Canvas* canvas = RootCanvas();
  if (!canvas) return;
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  } else {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera.reset(Camera::main());
    canvas->planeDistance = 20;
  }
}

void UIRenderModeState::Exit(ASState* to) {
  UIState::Exit(to);
  // StateManager exits the old state before entering the next, so this reset cannot undo a mode
  // the next state sets.
  if (Canvas* canvas = RootCanvas()) canvas->renderMode = RenderMode::ScreenSpaceOverlay;
}

namespace {
// The image graphic a ShaderState works on: an Image, or else a RawImage.
Graphic* ImageOf(const Component& state) {
  if (auto* image = state.GetComponent<Image>()) return image;
  return state.GetComponent<RawImage>();
}
}  // namespace

void ShaderState::Enter(ASState*) {
  Graphic* image = ImageOf(*this);
  if (!image) return;
  // Enter and Exit must alternate: a second Enter in a row would remember the state's own material
  // as the one to restore.
  temp = image->material;
  image->material = material;
}

void ShaderState::Exit(ASState*) {
  if (Graphic* image = ImageOf(*this)) image->material = temp;
}

}  // namespace tiptoe
