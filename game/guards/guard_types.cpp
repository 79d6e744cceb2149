/*
 * Adds the five guard component types to the type registry in one function; a further type needs
 * its own line here.
 */
#include "game/guards/guard_types.h"

#include "game/guards/boss.h"
#include "game/guards/draw_sector_solid.h"
#include "game/guards/police.h"
#include "game/guards/prison.h"
#include "game/guards/sleep_police.h"

namespace tiptoe {
void RegisterGuardTypes() {
  TypeRegistry::Add<Police>();
  TypeRegistry::Add<DrawSectorSolid>();
  TypeRegistry::Add<SleepPolice>();
  TypeRegistry::Add<Boss>();
  TypeRegistry::Add<Prison>();
}
}  // namespace tiptoe
