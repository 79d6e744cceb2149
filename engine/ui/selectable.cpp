/*
 * Tracks whether the element is pressed and turns that, together with its interactable state, into
 * a tint on the target graphic.
 */
#include "engine/ui/selectable.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Selectable) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("transition", &Selectable::transition);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::For(gameObject()).interactable;
}

Graphic* Selectable::ResolveTargetGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

void Selectable::UpdateLook() {
  Graphic* g = ResolveTargetGraphic();
  if (!g) return;
  // Resets the tint, so that no state colour stays behind when the transition is switched off.
  if (transition == Transition::None) {
    g->set_tint(Color::white());
    return;
  }
  // Disabled wins over pressed, as an element can lose its interactable state in the middle of a
  // press.
  g->set_tint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown() {
  pressed_ = IsInteractable();
  UpdateLook();
}
void Selectable::OnPointerUp() {
  pressed_ = false;
  UpdateLook();
}
// Otherwise an element disabled during a press would still be pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace tiptoe
