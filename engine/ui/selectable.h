#pragma once
// What buttons and toggles share: the interactable switch (and that of the canvas groups above),
// and the look of the states normal, pressed and disabled, tinted onto a target graphic.
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class Graphic;

class Selectable : public Component {
  TIPTOE_COMPONENT(Selectable, Component)

 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  // None: the graphic on the same object.
  Ref<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Accepts presses now: interactable, every enclosing canvas group interactable, active and enabled.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* ResolveTargetGraphic() const;
  // Puts the state's tint on the target graphic (layout does this every frame).
  void UpdateLook();

  // Pointer events, from the UI input pass.
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  // A press released over the element it started on.
  virtual void OnPointerClick() {}
  // The press turned into a drag of something else (a scroll view): no click will follow.
  void CancelPress() {
    pressed_ = false;
    UpdateLook();
  }

  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::Selectable::Transition, {tiptoe::Selectable::Transition::None, "None"},
                  {tiptoe::Selectable::Transition::ColorTint, "ColorTint"});
