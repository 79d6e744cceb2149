#include "game/guards/guard_types.h"

#include "game/guards/draw_sector_solid.h"
#include "game/guards/police.h"

namespace tiptoe {
void RegisterGuardTypes() {
  TypeRegistry::Add<Police>();
  TypeRegistry::Add<DrawSectorSolid>();
}
}  // namespace tiptoe
