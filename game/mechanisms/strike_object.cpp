#include "game/mechanisms/strike_object.h"

#include "engine/core/codecs.h"
#include "engine/physics/collider.h"
#include "game/guards/police.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(StrikeObject) {
  t.Field("IsTrapRunning", &StrikeObject::IsTrapRunning);
  t.Field("KeepSpeedCountdown", &StrikeObject::KeepSpeedCountdown);
  t.Field("KeepSpeedValue", &StrikeObject::KeepSpeedValue);
}

namespace {
// The guard behind a touching body: its rigid body's object (or its collider's when it has none)
// is the one tagged.
Police* GuardOf(const Collision& collision) {
  const GameObject* body = collision.gameObject;
  if (!body || !body->CompareTag(BodyTag::Police)) return nullptr;
  return PoliceOfBody(*body);
}
}  // namespace

void StrikeObject::OnCollisionEnter(const Collision& collision) {
  if (!IsTrapRunning) return;
  if (Police* guard = GuardOf(collision)) guard->OnBeStrike();
  if (IsPlayerBody(collision.collider))
    if (Player* spy = Player::Instance()) spy->OnEnterStrike(this);
}

void StrikeObject::OnCollisionExit(const Collision& collision) {
  if (IsPlayerBody(collision.collider))
    if (Player* spy = Player::Instance()) spy->OnExitStrike(this);
  if (KeepSpeedCountdown > 0)
    if (Police* guard = GuardOf(collision)) guard->KeepSpeed(KeepSpeedCountdown, KeepSpeedValue);
}

void StrikeObject::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  // Contacts come from solid colliders only; a trigger passes through what it should strike.
  for (Collider* collider : gameObject()->GetComponents<Collider>())
    if (!collider->isTrigger) return;
  problems.push_back("StrikeObject: no solid collider on its object, so it touches nobody");
}

}  // namespace tiptoe
