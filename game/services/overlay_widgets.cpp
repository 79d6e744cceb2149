/*
 * Builds UI objects in code for overlays that have no scene of their own. CanvasRoot makes the
 * surviving root, Element and Centred hang rectangles below it, and Fill and Label add the visible
 * component to a rectangle.
 */
#include "game/services/overlay_widgets.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tiptoe::overlay {

GameObject* CanvasRoot(World& world, const std::string& name, int sortingOrder) {
  GameObject* root = world.CreateGameObject(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  world.DontDestroyOnLoad(root);
  return root;
}

// `size` is added to the span of the anchors. Anchors {0, 0} to {1, 1} with size {0, 0} fill the
// parent, while two equal anchors make `size` the plain width and height.
RectTransform* Element(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size, Vector2 pivot) {
  GameObject* go = parent->world()->CreateGameObject(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rect = go->AddComponent<RectTransform>();
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
  rect->set_pivot(pivot);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(position);
  return rect;
}

RectTransform* Centred(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Image* Fill(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->set_color(color);
  return image;
}

// Presses pass through the text, so a label lying over a button does not swallow the button's
// clicks.
Text* Label(RectTransform* rect, std::string text, int size, Color color) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->set_text(std::move(text));
  label->fontSize = size;
  label->set_color(color);
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

}  // namespace tiptoe::overlay
