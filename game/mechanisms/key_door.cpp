#include "game/mechanisms/key_door.h"

#include "engine/core/codecs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/pickups.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(KeyDoor) {
  t.Field("GatePost", &KeyDoor::GatePost).Required();
  t.Field("WaitOpenEffect", &KeyDoor::WaitOpenEffect);
  t.Field("Colliders", &KeyDoor::Colliders);
  t.Field("IsOpened", &KeyDoor::IsOpened);
  t.Method("DoOpenDoor", &KeyDoor::DoOpenDoor);
}

void KeyDoor::CheckWiring(const World& world, std::vector<std::string>& problems) const {
  // Keys the level has yet to make count too: a key inside a prefab template stays a template.
  for (const auto& go : world.objects())
    if (!go->isTemplate() && !go->destroyed() && go->GetComponent<Key>()) return;
  problems.push_back("KeyDoor: the level holds no Key, so the door never opens");
}

void KeyDoor::Update() {
  GameObject* hint = WaitOpenEffect.get();
  if (IsOpened || !hint) return;
  Player* spy = Player::Instance();
  const bool show = spy && spy->HasKey;
  if (hint->activeSelf() != show) hint->SetActive(show);
}

void KeyDoor::OnTriggerEnter(Collider* other) {
  // An opened door keeps its volume; walking through it again must not use up a key the spy
  // carries for another door.
  if (IsOpened || !IsPlayerBody(other)) return;
  Player* spy = Player::Instance();
  if (spy && spy->HasKey) DoOpenDoor();
}

void KeyDoor::DoOpenDoor() {
  // Set before the hint is hidden below, so no later Update can show it again.
  IsOpened = true;
  AudioManager::PlayEffect(SoundEffect::Door);
  if (Player* spy = Player::Instance()) spy->OnUseKey();
  if (GameObject* hint = WaitOpenEffect.get()) hint->SetActive(false);
  // The gate takes 0.5 s to reach local z -4.5, while the blockers are disabled in this same call.
  if (GameObject* gate = GatePost.get()) DOLocalMoveZ(gate->transform(), kGateOpenZ, kGateSeconds);
  for (const Ref<Collider>& blocker : Colliders)
    if (Collider* c = blocker.get()) c->set_enabled(false);
}

}  // namespace tiptoe
