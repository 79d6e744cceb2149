/*
 * Starts pistons when a body with one of three tags enters the plate; TrapSwitch filters the body
 * and calls Fire.
 */
#include "game/mechanisms/scale_trap_switch.h"

#include "engine/core/codecs.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/scale_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ScaleTrapSwitch) {
  t.Field("Trap", &ScaleTrapSwitch::Trap);
  t.Field("Traps", &ScaleTrapSwitch::Traps);
}

ScaleTrapSwitch::ScaleTrapSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police, BodyTag::ToolMan}) {}

void ScaleTrapSwitch::Fire(GameObject& /*body*/) {
  // A piston named in both Trap and Traps is asked twice; the second request finds it running and
  // is ignored.
  ForEachTarget(Trap, Traps, [](ScaleTrap& trap) { trap.StartScale(); });
}

void ScaleTrapSwitch::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  ReportNoTarget(Trap, Traps, problems);
}

}  // namespace tiptoe
