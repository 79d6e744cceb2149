/*
 * Turns contacts with a plate's trigger volume into switch actions. Each handler finds the body
 * behind the collider and drops it unless Accepts agrees; an entry then runs Fire and shows the
 * plate pressed, an exit shows it free. HoldSwitch records the time of stay reports instead, and
 * its Update hands the result of IsReleased to WhileHeld, so a release is judged by elapsed time
 * and not by the exit report.
 */
#include "game/mechanisms/trap_switch.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/mechanisms/body_tags.h"

namespace tiptoe {

// Every plate is pressed by entering its trigger volume.
TIPTOE_DEFINE_ABSTRACT_COMPONENT(TrapSwitch) { t.NeedsTrigger("nobody can press it"); }
TIPTOE_DEFINE_ABSTRACT_COMPONENT(HoldSwitch) {}

TrapSwitch::TrapSwitch(std::initializer_list<std::string_view> acceptedTags) {
  // The tags are copied into strings, so the caller's views need not outlive the constructor.
  for (std::string_view tag : acceptedTags) acceptedTags_.emplace_back(tag);
}

bool TrapSwitch::Accepts(const GameObject& body) const {
  if (acceptedTags_.empty()) return true;
  for (const std::string& tag : acceptedTags_)
    if (body.CompareTag(tag)) return true;
  return false;
}

void TrapSwitch::SetPlateOn(bool on) {
  if (Animator* animator = GetComponent<Animator>()) animator->SetBool(kOnParameter, on);
}

void TrapSwitch::OnTriggerEnter(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body || !Accepts(*body)) return;
  Fire(*body);
  SetPlateOn(true);
}

void TrapSwitch::OnTriggerStay(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body || !Accepts(*body)) return;
  if (FiresOnStay()) Fire(*body);
  SetPlateOn(true);
}

void TrapSwitch::OnTriggerExit(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body || !Accepts(*body)) return;
  SetPlateOn(false);
}

void HoldSwitch::NoteStay() {
  if (World* w = world()) lastStayTime_ = w->realtimeSinceStartup();
  everHeld_ = true;
}

void HoldSwitch::OnTriggerStay(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body || !Accepts(*body)) return;
  NoteStay();
  TrapSwitch::OnTriggerStay(other);
}

bool HoldSwitch::IsReleased() const {
  if (!everHeld_) return true;
  World* w = world();
  // Strictly greater: after a last report at 10.0 s the plate is still held at 10.5 s and released
  // just after. Without a world it counts as released.
  return !w || w->realtimeSinceStartup() - lastStayTime_ > kReleaseSeconds;
}

void HoldSwitch::Update() { WhileHeld(IsReleased()); }

}  // namespace tiptoe
