#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff it also keeps at least one on: the
// switched-on toggle cannot be clicked off, and when the group starts with none on the first one
// is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Toggle;

class ToggleGroup : public Component {
  TIPTOE_COMPONENT(ToggleGroup, Component)

 public:
  bool allowSwitchOff = false;

  // Told by a toggle (or the game) that `toggle` is on: every other member switches off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);
  // Method form for level-bound events.
  void NotifyToggleOn(Toggle* toggle) { NotifyToggleOn(toggle, true); }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Switches every member off, even without allowSwitchOff.
  void SetAllTogglesOff(bool sendCallback = true);
  // One on at most, and one at least without allowSwitchOff (run on the group's first frame).
  void EnsureValidState();

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace tiptoe
