/*
 * Passes the shock to the one spy or to the guard on the touched object's parent; an NPC body
 * whose parent has no Police is left alone.
 */
#include "game/mechanisms/elec_trap.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/guards/police.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ElecTrap) { t.NeedsTrigger("nothing entering it is shocked"); }

void ElecTrap::OnTriggerEnter(Collider* other) {
  const GameObject* body = BodyOf(other);
  if (!body) return;
  if (body->CompareTag(BodyTag::Player)) {
    if (Player* spy = Player::Instance()) spy->OnBeShock();
  } else if (HasAnyTag(*body, {BodyTag::Police, BodyTag::NPC})) {
    if (Police* guard = PoliceOfBody(*body)) guard->OnBeShock();
  }
}

// Goes by the object's own flag, so under an inactive parent the flip is still recorded.
void FlipActive(GameObject* object) {
  if (object) object->SetActive(!object->activeSelf());
}

}  // namespace tiptoe
