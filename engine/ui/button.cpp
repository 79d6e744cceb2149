#include "engine/ui/button.h"

#include "engine/core/codecs.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Button) {
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace tiptoe
