/*
 * Turns contacts into a level event for a list of receivers. Both contact callbacks end in
 * SendMessage, which can also be called by name and then needs no contact.
 */
#include "game/mechanisms/scene_event_trigger.h"

#include "engine/core/codecs.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(SceneEventTrigger) {
  t.Field("GameEventType", &SceneEventTrigger::GameEventType);
  t.Field("Reseivers", &SceneEventTrigger::Reseivers);
  t.Method("SendMessage", &SceneEventTrigger::SendMessage);
}

void SceneEventTrigger::OnTriggerEnter(Collider* other) {
  const GameObject* body = BodyOf(other);
  if (body && HasAnyTag(*body, {BodyTag::Player, BodyTag::ToolMan})) SendMessage();
}

// Unlike the volume, this answers to the spy's own object only, not to a tag.
void SceneEventTrigger::OnCollisionEnter(const Collision& collision) {
  Player* spy = Player::Instance();
  if (spy && collision.gameObject == spy->gameObject()) SendMessage();
}

void SceneEventTrigger::SendMessage() {
  // The enum travels as a 64-bit integer, so a receiver has to convert it back.
  const Arg event = static_cast<int64_t>(GameEventType);
  // A receiver may be destroyed by an earlier one's reaction; the list is read as it stands.
  for (size_t i = 0; i < Reseivers.size(); ++i)
    if (GameObject* receiver = Reseivers[i].get()) receiver->SendMessage(kMessage, event);
}

}  // namespace tiptoe
