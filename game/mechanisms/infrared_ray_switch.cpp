/*
 * Drives the beams through the IsRunning flag of each trap: stay reports keep the plate held, and
 * WhileHeld copies the released state to the linked traps.
 */
#include "game/mechanisms/infrared_ray_switch.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/infrared_ray_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(InfraredRaySwitch) {
  t.Field("Traps", &InfraredRaySwitch::Traps).NonEmpty("the plate switches nothing");
  t.Field("IsOn", &InfraredRaySwitch::IsOn);
  t.Field("TimeLastTriggerStay", &InfraredRaySwitch::TimeLastTriggerStay);
}

void InfraredRaySwitch::OnTriggerStay(Collider* other) {
  GameObject* body = BodyOf(other);
  // A pushing block sliding over the plate must not open the passage.
  if (!body || HasStrikeObject(*body)) return;
  // Reached only after the body test, so a rejected body neither keeps the plate held nor moves
  // its recorded time.
  NoteStay();
  if (World* w = world()) TimeLastTriggerStay = w->realtimeSinceStartup();
  SetPlateOn(true);
}

void InfraredRaySwitch::WhileHeld(bool released) {
  // Compared before IsOn is overwritten, so a line is logged only when the state changes.
  if (released != IsOn)
    Log::Info("InfraredRaySwitch " + gameObject()->name() + (released ? ": beams on" : ": beams off"));
  IsOn = released;
  for (const Ref<InfraredRayTrap>& trap : Traps)
    if (InfraredRayTrap* t = trap.get()) t->IsRunning = IsOn;
}

}  // namespace tiptoe
