/*
 * Flips an on/off value, shows it on the checkmark and keeps a group's one-on rule. A toggle joins
 * its group while enabled, and registeredWith_ records the group that lists it, which can differ
 * from group_ while the toggle is disabled. Changes by click or by code meet in Set, which asks
 * the group's rule, has the other members switched off and then raises the events. The group
 * writes isOn_ of those members directly, so that path does not come back through Set.
 */
#include "engine/ui/toggle.h"

#include "engine/core/codecs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace tiptoe {

// A friend of Toggle, which lets it take the addresses of the private isOn_ and group_.
struct ToggleFields {
  static void Declare(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("group", &Toggle::group_);
  }
};

TIPTOE_DEFINE_COMPONENT(Toggle) {
  ToggleFields::Declare(t);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOn);
}

TIPTOE_DEFINE_COMPONENT(ToggleGroup) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // The cast picks the one-argument overload, which sends callbacks; the bare name would be
  // ambiguous.
  t.Method("NotifyToggleOn", static_cast<void (ToggleGroup::*)(Toggle*)>(&ToggleGroup::NotifyToggleOn));
  t.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void Toggle::Awake() { UpdateCheckmark(); }

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    registeredWith_ = g;
    // Silent: a toggle that is already on when enabled switches the others off without raising
    // their events, unlike set_group.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  UpdateCheckmark();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = registeredWith_.get()) g->UnregisterToggle(this);
  registeredWith_ = nullptr;
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = registeredWith_.get()) g->UnregisterToggle(this);
  registeredWith_ = nullptr;
}

void Toggle::set_group(ToggleGroup* group) {
  if (ToggleGroup* old = registeredWith_.get()) old->UnregisterToggle(this);
  registeredWith_ = nullptr;
  group_ = group;
  // An inactive toggle only stores the group; OnEnable registers it later.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    registeredWith_ = group;
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = registeredWith_.get();
  if (g && g->isActiveAndEnabled()) {
    // The last toggle on in a group that must keep one on stays on.
    if (!on && !g->allowSwitchOff) {
      bool othersOn = false;
      // This toggle still counts as on here, so it is left out. If it is the only one on, Set
      // returns before any change or event.
      for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
      if (!othersOn) return;
    }
    // Written before the group is told, so handlers of the members going off already see this
    // toggle on. Their events come before its own.
    isOn_ = on;
    if (on) g->NotifyToggleOn(this, notify);
  } else {
    isOn_ = on;
  }
  UpdateCheckmark();
  if (notify) {
    onValueChanged.Invoke();
    valueChanged.Raise(isOn_);
  }
}

void Toggle::OnPointerClick() {
  if (!IsInteractable()) return;
  ToggleGroup* g = registeredWith_.get();
  if (isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff) return;
  set_isOn(!isOn_);
}

void Toggle::UpdateCheckmark() {
  // Alpha 0 hides the checkmark without disabling it: the draw list drops quads whose alpha is 0.
  if (Graphic* check = graphic.get()) check->set_tint(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f));
}

// --- ToggleGroup -------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose toggle no longer exists are dropped in passing.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Copy first: switching a member off raises its events, whose handlers may change the group.
  std::vector<Ref<Toggle>> members = toggles_;
  for (auto& ref : members) {
    Toggle* t = ref.get();
    // `toggle` is only spared, not switched on; with null, every member that is on goes off.
    if (!t || t == toggle || !t->isOn_) continue;
    t->isOn_ = false;  // directly: the group rule is not asked about its own change
    t->UpdateCheckmark();
    if (sendCallback) {
      t->onValueChanged.Invoke();
      t->valueChanged.Raise(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : toggles_)
    if (t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // The rule is lifted for the loop, since Set would otherwise refuse to switch off the last
  // member that is on.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> members = toggles_;
  for (auto& t : members)
    if (t) t->Set(false, sendCallback);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> on = ActiveToggles();
  // The earliest registered wins: with B and C on among A, B and C, B stays on and C goes off with
  // its events.
  if (on.size() > 1) NotifyToggleOn(on.front(), true);
  if (!allowSwitchOff && on.empty()) {
    for (auto& t : toggles_)
      if (t) {
        // Runs handlers, which may alter toggles_; the break leaves the loop without stepping
        // through it again.
        t->set_isOn(true);
        break;
      }
  }
}

}  // namespace tiptoe
