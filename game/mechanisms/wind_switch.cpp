/*
 * Flips each fan wired to the plate from its own current state, so fans that start opposite stay
 * opposite and a second press undoes the first.
 */
#include "game/mechanisms/wind_switch.h"

#include "engine/core/codecs.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/wind_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(WindSwitch) { t.Field("Traps", &WindSwitch::Traps).NonEmpty("the switch fires nothing"); }

WindSwitch::WindSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police}) {}

void WindSwitch::Fire(GameObject& /*body*/) {
  ForEachTarget(Traps, [](WindTrap& trap) { trap.Switch(); });
}

}  // namespace tiptoe
