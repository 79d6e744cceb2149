#include "game/mechanisms/force_drop_trigger.h"

#include "engine/core/codecs.h"
#include "game/guards/police.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ForceDropTrigger) {}

void ForceDropTrigger::OnTriggerEnter(Collider* other) {
  const GameObject* body = BodyOf(other);
  if (!body) return;
  // The guard and the spy each refuse a drop from a state that cannot fall.
  if (body->CompareTag(BodyTag::Police)) {
    if (Police* guard = PoliceOfBody(*body)) guard->ChangeState(PoliceState::Drop);
  } else if (body->CompareTag(BodyTag::Player)) {
    if (Player* spy = Player::Instance()) spy->ChangeState(PlayerState::Drop);
  }
}

}  // namespace tiptoe
