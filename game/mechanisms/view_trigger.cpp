/*
 * Switches HideObject off when the player enters the volume and on again at the exit. Contacts are
 * not counted, so the latest report decides what shows.
 */
#include "game/mechanisms/view_trigger.h"

#include "engine/core/codecs.h"
#include "game/mechanisms/body_tags.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ViewTrigger) { t.Field("HideObject", &ViewTrigger::HideObject).Required(); }

void ViewTrigger::OnTriggerEnter(Collider* other) {
  if (!IsPlayerBody(other)) return;
  if (GameObject* hidden = HideObject.get()) hidden->SetActive(false);
}

void ViewTrigger::OnTriggerExit(Collider* other) {
  if (!IsPlayerBody(other)) return;
  if (GameObject* hidden = HideObject.get()) hidden->SetActive(true);
}

}  // namespace tiptoe
