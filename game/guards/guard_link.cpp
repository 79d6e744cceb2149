/*
 * Gives the world's GuardLink small functions that read a Police or shock it, so code holding the
 * link can reach guards through them.
 */
#include "game/guards/guard_link.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/guards/police.h"
#include "game/player/guard_link.h"

namespace tiptoe {

void InstallGuardLink(World& world) {
  GuardLink& link = world.GetSystem<GuardLink>();
  // Police::OnEnable calls this for each guard, so a link that is already filled stays as it is.
  if (link.ready()) return;
  link.asComponent = [](Police& police) -> Component* { return &police; };
  link.knockedOut = [](const Police& police) { return police.State == PoliceState::Death; };
  link.body = [](const Police& police) -> Transform* { return police.View ? police.View->transform() : nullptr; };
  link.rigBody = [](const Police& police) -> Transform* {
    if (police.Rig) return police.Rig->transform();
    return police.View ? police.View->transform() : nullptr;
  };
  link.shock = [](Police& police) { police.OnBeShock(); };
}

}  // namespace tiptoe
