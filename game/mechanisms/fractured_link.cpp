/*
 * Start puts a CollisionTrigger on the object of Trigger and points it back at this component,
 * whose OnFracturedEffect swaps the intact object for the broken one.
 */
#include "game/mechanisms/fractured_link.h"

#include "engine/core/codecs.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/collision_trigger.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(FracturedLink) {
  t.Field("Trigger", &FracturedLink::Trigger);
  t.Field("FracturedObject", &FracturedLink::FracturedObject).Required();
  t.Method("OnFracturedEffect", &FracturedLink::OnFracturedEffect);
}

void FracturedLink::Start() {
  Collider* trigger = Trigger.get();
  if (!trigger) return;
  auto* relay = trigger->gameObject()->AddComponent<CollisionTrigger>();
  relay->FracturedLinkObject = this;
}

// Each side is checked separately, so with one reference unset the other object still changes.
void FracturedLink::OnFracturedEffect() {
  if (Collider* trigger = Trigger.get()) trigger->gameObject()->SetActive(false);
  if (GameObject* broken = FracturedObject.get()) broken->SetActive(true);
}

}  // namespace tiptoe
