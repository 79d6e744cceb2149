/*
 * Calls Switch on the fans in Traps, in list order, when an accepted body enters. Stay reports do
 * not fire again, so a body resting on the plate does not keep toggling them.
 */
#include "game/mechanisms/wind_switch.h"

#include "engine/core/codecs.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/wind_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(WindSwitch) { t.Field("Traps", &WindSwitch::Traps); }

WindSwitch::WindSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police}) {}

void WindSwitch::Fire(GameObject& /*body*/) {
  ForEachTarget(Traps, [](WindTrap& trap) { trap.Switch(); });
}

void WindSwitch::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  bool any = false;
  // One set entry is enough to pass; a list holding only unset entries counts as empty.
  for (const Ref<WindTrap>& trap : Traps) any = any || static_cast<bool>(trap);
  if (!any) problems.push_back("WindSwitch: Traps is empty, so the switch fires nothing");
}

}  // namespace tiptoe
