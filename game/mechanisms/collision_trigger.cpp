/*
 * Passes the engine's touch callbacks on to events bound in the scene, filtered by the tag of the
 * touching object. Three of the four callbacks answer the player alone. The start of a collision
 * has two separate effects: the player fires the event, and any character, guards included, breaks
 * the linked object.
 */
#include "game/mechanisms/collision_trigger.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/fractured_link.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(CollisionTrigger) {
  t.Field("enterEvent", &CollisionTrigger::enterEvent);
  t.Field("exitEvent", &CollisionTrigger::exitEvent);
  t.Field("CollisionEnterEvent", &CollisionTrigger::CollisionEnterEvent);
  t.Field("CollisionExitEvent", &CollisionTrigger::CollisionExitEvent);
  t.Field("FracturedLinkObject", &CollisionTrigger::FracturedLinkObject);
  t.Method("TestEnter", &CollisionTrigger::TestEnter);
  t.Method("TestExit", &CollisionTrigger::TestExit);
}

void CollisionTrigger::OnTriggerEnter(Collider* other) {
  if (IsPlayerBody(other)) enterEvent.Invoke();
}

void CollisionTrigger::OnTriggerExit(Collider* other) {
  if (IsPlayerBody(other)) exitEvent.Invoke();
}

void CollisionTrigger::OnCollisionEnter(const Collision& collision) {
  // The tag is the touching collider's own object's, not its body's.
  const GameObject* body = BodyOf(collision.collider);
  if (!body) return;
  if (body->CompareTag(BodyTag::Player)) CollisionEnterEvent.Invoke();
  // The player is in this list too, so its touch first fires CollisionEnterEvent and then breaks
  // the link. The link is read only after the event's handlers have run.
  if (HasAnyTag(*body, {BodyTag::Player, BodyTag::Police, BodyTag::NPC, BodyTag::ToolMan}))
    if (FracturedLink* link = FracturedLinkObject.get()) link->OnFracturedEffect();
}

void CollisionTrigger::OnCollisionExit(const Collision& collision) {
  if (IsPlayerBody(collision.collider)) CollisionExitEvent.Invoke();
}

void CollisionTrigger::TestEnter() { Log::Info("Trigger Enter"); }
void CollisionTrigger::TestExit() { Log::Info("Trigger Exit"); }

}  // namespace tiptoe
