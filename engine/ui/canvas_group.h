#pragma once
// Fades and locks a whole branch of the UI: the alpha multiplies into every graphic below (nested
// groups multiply), interactable off makes every button and toggle below ignore presses, and
// blocksRaycasts off lets presses pass through the branch to whatever lies behind it. A group with
// ignoreParentGroups stops the groups above it from acting on its branch.
#include "engine/core/component.h"

namespace tiptoe {

class CanvasGroup : public Component {
  TIPTOE_COMPONENT(CanvasGroup, Component)

 public:
  float alpha() const { return alpha_; }
  void set_alpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the enabled groups on `object` and above it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect For(const GameObject* object);

 private:
  friend struct CanvasGroupFields;
  float alpha_ = 1;
};

}  // namespace tiptoe
