/*
 * Switches electric traps through the active state of their objects: ElecSwitch flips it once per
 * Fire, while ElecOffSwitch writes it outright on each WhileHeld call. Because the repeated write
 * wins over a single flip, the wiring check of ElecSwitch looks through the world for hold
 * switches that share its traps.
 */
#include "game/mechanisms/elec_switches.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/elec_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ElecSwitch) {
  t.Field("Trap", &ElecSwitch::Trap);
  t.Field("ExtraViews", &ElecSwitch::ExtraViews);
  t.Field("Traps", &ElecSwitch::Traps);
}

TIPTOE_DEFINE_COMPONENT(ElecOffSwitch) {
  t.Field("Traps", &ElecOffSwitch::Traps).NonEmpty("the switch holds no trap off");
  t.Field("IsOn", &ElecOffSwitch::IsOn);
  t.Field("TimeLastTriggerStay", &ElecOffSwitch::TimeLastTriggerStay);
}

ElecSwitch::ElecSwitch() : TrapSwitch({BodyTag::Player, BodyTag::ToolMan, BodyTag::NPC}) {}

void ElecSwitch::Fire(GameObject& /*body*/) {
  ForEachTarget(Trap, Traps, [](ElecTrap& trap) { FlipActive(trap.gameObject()); });
  // FlipActive accepts null, so an empty entry is skipped.
  for (const Ref<GameObject>& view : ExtraViews) FlipActive(view.get());
}

void ElecSwitch::CheckWiring(const World& world, std::vector<std::string>& problems) const {
  ReportNoTarget(Trap, Traps, problems);

  // A hold switch sets its traps every frame, so toggling one of them here would be undone at once.
  std::vector<const ElecTrap*> mine;
  ForEachTarget(Trap, Traps, [&mine](ElecTrap& trap) { mine.push_back(&trap); });
  for (const auto& go : world.objects()) {
    // Templates and destroyed objects take no part in the level, so a hold switch on one is no
    // conflict.
    if (go->isTemplate() || go->destroyed()) continue;
    for (ElecOffSwitch* hold : go->GetComponents<ElecOffSwitch>())
      for (const Ref<ElecTrap>& held : hold->Traps)
        for (const ElecTrap* trap : mine)
          if (held.get() == trap)
            problems.push_back("ElecSwitch: trap " + trap->gameObject()->name() +
                               " is also held by the ElecOffSwitch on " + go->name() +
                               ", which sets it every frame and undoes this switch");
  }
}

void ElecOffSwitch::OnTriggerStay(Collider* other) {
  // This override replaces the base handler, so the report has to be passed on or HoldSwitch would
  // not receive it.
  HoldSwitch::OnTriggerStay(other);
  if (World* w = world()) TimeLastTriggerStay = w->realtimeSinceStartup();
}

void ElecOffSwitch::WhileHeld(bool released) {
  // Released means live: true turns the traps on, false turns them off, and repeating the same
  // value flips nothing.
  IsOn = released;
  for (const Ref<ElecTrap>& trap : Traps)
    if (trap) trap->gameObject()->SetActive(IsOn);
}

}  // namespace tiptoe
