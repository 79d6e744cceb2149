#pragma once
// The walk over the screen canvases shared by drawing and pointer hit tests: canvases fitted to the
// window, rectangles synced into transforms, looks updated, and every element in draw order with
// what its canvas groups and clipping views make of it.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace tiptoe {

class Canvas;
class GameObject;
class World;

struct UIElement {
  GameObject* object;
  Canvas* canvas;       // the root canvas drawing it
  float alpha;          // product of the canvas groups' alphas
  bool blocksRaycasts;  // no canvas group above lets presses through
  bool clipped;
  Rect clip;  // UI space (screen points), when clipped
};

// Active root screen canvases, back to front.
std::vector<Canvas*> ScreenCanvasesInDrawOrder(World& world);

// Fits every root screen canvas to a window of the given size, syncs the rectangles below them
// and updates button and toggle looks. Returns every active element, back to front.
std::vector<UIElement> LayoutUI(World& world, int screenWidth, int screenHeight);

// The elements that take pointer presses at a screen point, topmost first: raycast-target graphics,
// joystick areas and page views, inside their clip, under no canvas group that lets presses through.
std::vector<GameObject*> RaycastUI(const std::vector<UIElement>& elements, Vector2 screenPoint);

}  // namespace tiptoe
