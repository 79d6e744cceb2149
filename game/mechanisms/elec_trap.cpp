/*
 * Shocks the character whose body enters the trap: the collider is resolved to a body, the body is
 * sorted by its tag, and OnBeShock is called on the spy or the guard. FlipActive, which the toggle
 * switch uses on traps and views, sits here too.
 */
#include "game/mechanisms/elec_trap.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/guards/police.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/trap_wiring.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ElecTrap) {}

void ElecTrap::OnTriggerEnter(Collider* other) {
  const GameObject* body = BodyOf(other);
  if (!body) return;
  if (body->CompareTag(BodyTag::Player)) {
    if (Player* spy = Player::Instance()) spy->OnBeShock();
  } else if (HasAnyTag(*body, {BodyTag::Police, BodyTag::NPC})) {
    // The guard is looked up from the body that entered, unlike the spy, who is reached through
    // the single Player instance.
    if (Police* guard = PoliceOfBody(*body)) guard->OnBeShock();
  }
}

void ElecTrap::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!HasTriggerVolume(*gameObject()))
    problems.push_back("ElecTrap: the object has no trigger collider, so nothing entering it is shocked");
}

void FlipActive(GameObject* object) {
  if (object) object->SetActive(!object->activeSelf());
}

}  // namespace tiptoe
