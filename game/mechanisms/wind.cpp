/*
 * Pushes bodies inside a trigger volume for as long as they stay, using a direction taken once in
 * Start and a force scaled by the config asset. The player and the guards get the push registered
 * under this volume's object, and leaving the volume removes it by the same key. Other rigid
 * bodies have their velocity set directly.
 */
#include "game/mechanisms/wind.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Wind) {
  t.NeedsTrigger("the wind reaches nobody");
  t.Field("WindDirection", &Wind::WindDirection).Required();
  t.Field("Force", &Wind::Force);
  t.Field("TheEnvConfig", &Wind::TheEnvConfig).Required();
  t.Field("Direction", &Wind::Direction);
}

void Wind::Start() {
  // Without a marker, the Direction loaded from the field stays in force.
  if (Transform* target = WindDirection.get()) Direction = target->position() - transform()->position();
}

float Wind::EffectiveForce() const {
  const float factor = TheEnvConfig ? TheEnvConfig->config.WindEffectFactor : 1.0f;
  return Force * factor;
}

void Wind::OnTriggerStay(Collider* other) {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || manager->gameState != GameState::Running) return;
  GameObject* body = BodyOf(other);
  if (!body) return;
  const float f = EffectiveForce();
  if (body->CompareTag(BodyTag::Player)) {
    // With Force 10, a factor of 1 and a Direction 2 long, the spy gets 2 * 10 * 0.375 = 7.5, a
    // guard the full 20.
    if (Player* spy = Player::Instance()) spy->AddWindEffect(gameObject(), Direction * (f * kPlayerShare));
    return;
  }
  if (HasAnyTag(*body, {BodyTag::Police, BodyTag::NPC}))
    if (Police* guard = PoliceOfBody(*body)) {
      guard->IsInWind = true;
      guard->AddWindEffect(gameObject(), Direction * f);
    }
  // Guards reach this step too. The horizontal velocity is replaced, not added to, so repeated
  // calls don't build up speed; y is kept so that falling goes on.
  if (Rigidbody* rigid = body->GetComponent<Rigidbody>()) {
    const Vector3 v = rigid->velocity();
    rigid->set_velocity({Direction.x * f, v.y, Direction.z * f});
  }
}

// Unlike the push, removal ignores the game state, so a body leaving after the level ends still
// loses its entry.
void Wind::OnTriggerExit(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body) return;
  if (body->CompareTag(BodyTag::Player)) {
    if (Player* spy = Player::Instance()) spy->DelWindEffect(gameObject());
    return;
  }
  if (HasAnyTag(*body, {BodyTag::Police, BodyTag::NPC}))
    if (Police* guard = PoliceOfBody(*body)) {
      guard->IsInWind = false;
      guard->DelWindEffect(gameObject());
    }
}

void Wind::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!gameObject()->parentObject())
    problems.push_back("Wind: the volume has no parent object, so the bodies it pushes never count it as blowing");
}

}  // namespace tiptoe
