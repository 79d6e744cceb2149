#pragma once
// The pressure plate every trap switch is built on: a trigger volume, an optional animator whose
// bool "isON" shows the plate pressed, the tags of the bodies that press it, and an action fired
// on the switch's targets.
//
// A switch fires on every accepted entry (two bodies stepping on fire it twice, so a toggling
// action is toggled back) and does not count the bodies on it: when one of two leaves, "isON"
// turns false and the next stay report of the other turns it true again. A later switch is a
// small subclass: it names its tags in the constructor and overrides Fire (and FireOnStay when it
// fires again while pressed).
//
//   class WindSwitch : public TrapSwitch {
//     WindSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police}) {}
//     void Fire(GameObject& body) override { ForEachTarget(Trap, Traps, [](WindTrap& t) { t.Toggle(); }); }
//   };
//
// Hold switches (HoldSwitch) work the other way round: the plate counts as released once no body
// has reported staying on it for more than 0.5 s of real time.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace tiptoe {

class Animator;

class TrapSwitch : public Component {
  TIPTOE_COMPONENT(TrapSwitch, Component)

 public:
  static constexpr const char* kOnParameter = "isON";

  // An empty list accepts any body.
  explicit TrapSwitch(std::initializer_list<std::string_view> acceptedTags = {});

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // Whether the touching object presses the plate.
  virtual bool Accepts(const GameObject& body) const;
  // "isON" on the animator of the switch's own object, looked up at each use; none is fine.
  void SetPlateOn(bool on);
  const std::vector<std::string>& acceptedTags() const { return acceptedTags_; }

 protected:
  // The switch's action, run for every accepted entry before "isON" turns true.
  virtual void Fire(GameObject& /*body*/) {}
  // Whether an accepted stay report fires the action again.
  virtual bool FiresOnStay() const { return false; }

  // The switch's targets in firing order: the single target field (if set), then the list.
  template <class T, class F>
  static void ForEachTarget(const Ref<T>& single, const std::vector<Ref<T>>& list, F&& action) {
    if (T* t = single.get()) action(*t);
    for (const Ref<T>& entry : list)
      if (T* t = entry.get()) action(*t);
  }
  template <class T, class F>
  static void ForEachTarget(const std::vector<Ref<T>>& list, F&& action) {
    ForEachTarget(Ref<T>(), list, std::forward<F>(action));
  }
  // For the level checker, of a switch whose targets are a single field and a list.
  template <class T>
  void ReportNoTarget(const Ref<T>& single, const std::vector<Ref<T>>& list, std::vector<std::string>& problems) const {
    bool any = static_cast<bool>(single);
    for (const Ref<T>& entry : list) any = any || static_cast<bool>(entry);
    if (!any) problems.push_back(Type().name() + ": Trap and Traps are empty, so the switch fires nothing");
  }

 private:
  std::vector<std::string> acceptedTags_;
};

// A plate that acts while nobody stands on it. Stay reports from accepted bodies keep it held;
// every frame it is told whether it is released.
class HoldSwitch : public TrapSwitch {
  TIPTOE_COMPONENT(HoldSwitch, TrapSwitch)

 public:
  static constexpr float kReleaseSeconds = 0.5f;

  explicit HoldSwitch(std::initializer_list<std::string_view> acceptedTags = {}) : TrapSwitch(acceptedTags) {}

  // Notes the time for an accepted body, then the plate shows pressed.
  void OnTriggerStay(Collider* other) override;
  void Update() override;

  // No stay report for more than kReleaseSeconds of real time (true before the first one).
  bool IsReleased() const;

 protected:
  // Keeps the plate held as of now (for subclasses whose stay rule differs).
  void NoteStay();
  // Called every frame with the plate's state.
  virtual void WhileHeld(bool /*released*/) {}

 private:
  float lastStayTime_ = -1.0f;
  bool everHeld_ = false;
};

}  // namespace tiptoe
