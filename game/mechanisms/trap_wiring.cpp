/*
 * Looks through the object's colliders and stops at the first trigger; an object with no colliders
 * gives false.
 */
#include "game/mechanisms/trap_wiring.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace tiptoe {

bool HasTriggerVolume(const GameObject& go) {
  for (Collider* collider : go.GetComponents<Collider>())
    if (collider->isTrigger) return true;
  return false;
}

}  // namespace tiptoe
