#include "game/mechanisms/death_area.h"

#include "engine/core/codecs.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/my_game_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DeathArea) { t.Field("WhiteHole", &DeathArea::WhiteHole).Required(); }

void DeathArea::OnTriggerEnter(Collider* other) { TryFakeClear(other); }

void DeathArea::TryFakeClear(Collider* other) {
  GameObject* body = BodyOf(other);
  if (!body || HasStrikeObject(*body)) return;
  Transform* park = WhiteHole.get();
  const bool character = HasAnyTag(*body, {BodyTag::Player, BodyTag::Police, BodyTag::NPC});
  if (park && (character || body->GetComponent<Rigidbody>())) body->transform()->set_position(park->position());
  if (!body->CompareTag(BodyTag::Player)) return;
  MyGameManager* manager = MyGameManager::Instance();
  // A spy still falling after the level was decided (won on the stairs, or already lost) must not
  // turn the result over.
  if (!manager || manager->gameState == GameState::Finished) return;
  manager->OnGameLose(LossCause::Fell);
}

}  // namespace tiptoe
