#pragma once
// A switch: a click flips isOn (unless it is the switched-on member of a group that must keep one
// on). In a toggle group, switching one on switches the others off. Every change of the value
// raises onValueChanged (the scene's level-bound event) and valueChanged (for code, with the new
// value); the checkmark graphic shows while the toggle is on.
#include "engine/core/level_event.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace tiptoe {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
  TIPTOE_COMPONENT(Toggle, Selectable)

 public:
  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  // Method form of set_isOn for level-bound events.
  void SetIsOn(bool on) { Set(on, true); }

  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* group);

  Ref<Graphic> graphic;  // the checkmark
  LevelEvent onValueChanged;
  Notification<bool> valueChanged;

  void OnPointerClick() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  friend struct ToggleFields;
  void Set(bool on, bool notify);
  void UpdateCheckmark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<ToggleGroup> registeredWith_;
};

}  // namespace tiptoe
