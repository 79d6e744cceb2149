/*
 * Registers the button's fields and method, and turns a press into a feedback hook followed by the
 * click event.
 */
#include "engine/ui/button.h"

#include "engine/core/codecs.h"
#include "engine/core/world.h"
#include "engine/ui/button_feedback.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Button) {
  t.Field("onClick", &Button::onClick);
  t.Field("backKey", &Button::backKey);
  t.Method("Press", &Button::Press);
}

void Button::Press() {
  // A button that is not interactable gives neither feedback nor a click.
  if (!IsInteractable()) return;
  if (World* w = world())
    if (auto* feedback = w->FindSystem<ButtonFeedback>(); feedback && feedback->pressed) feedback->pressed();
  onClick.Invoke();
}

}  // namespace tiptoe
