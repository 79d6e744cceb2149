/*
 * Opens trapdoors by calling Open on them, either when the plate fires or on a repeating timer.
 * The plate gives its accepted tags to TrapSwitch, whose Fire call reaches the linked trapdoors
 * together. The timer uses up StartDelay, then WaitInterval, then opens one trapdoor and sets the
 * next wait, so NextTrapIndex and WaitInterval carry the wave from frame to frame.
 */
#include "game/mechanisms/drop_switches.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/flow/my_game_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/drop_trap.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DropSwitch) { t.Field("Traps", &DropSwitch::Traps).NonEmpty("the switch opens no trapdoor"); }

TIPTOE_DEFINE_COMPONENT(DropAutoSwitch) {
  t.Field("dropTraps", &DropAutoSwitch::dropTraps).NonEmpty("the wave opens no trapdoor");
  t.Field("StartDelay", &DropAutoSwitch::StartDelay);
  t.Field("TrapInterval", &DropAutoSwitch::TrapInterval).Min(0);
  t.Field("GroupInterval", &DropAutoSwitch::GroupInterval).Min(0);
  t.Field("NextTrapIndex", &DropAutoSwitch::NextTrapIndex).Min(0);
  t.Field("WaitInterval", &DropAutoSwitch::WaitInterval);
}

DropSwitch::DropSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police}) {}

void DropSwitch::Fire(GameObject& /*body*/) {
  ForEachTarget(Traps, [](DropTrap& trap) { trap.Open(); });
}

// The first trapdoor also waits a full TrapInterval after StartDelay, whatever WaitInterval the
// level gave.
void DropAutoSwitch::Start() { WaitInterval = TrapInterval; }

void DropAutoSwitch::Update() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || manager->gameState != GameState::Running || dropTraps.empty()) return;
  World* w = world();
  const float dt = w ? w->deltaTime() : 0.0f;
  if (StartDelay > 0.0f) {
    StartDelay -= dt;
    return;
  }
  if (WaitInterval > 0.0f) {
    WaitInterval -= dt;
    return;
  }
  // A level index past the row starts the wave again rather than reading outside it.
  if (NextTrapIndex < 0 || static_cast<size_t>(NextTrapIndex) >= dropTraps.size()) NextTrapIndex = 0;
  // An empty reference still uses up its turn, so the rest of the wave keeps its rhythm.
  if (DropTrap* trap = dropTraps[static_cast<size_t>(NextTrapIndex)].get()) trap->Open();
  NextTrapIndex += 1;
  if (static_cast<size_t>(NextTrapIndex) >= dropTraps.size()) {
    NextTrapIndex = 0;
    // With three trapdoors, no StartDelay, TrapInterval 1 and GroupInterval 2, they open at about
    // 1, 2 and 3 s, and the next wave begins at about 6 s.
    WaitInterval = TrapInterval + GroupInterval;
  } else {
    WaitInterval = TrapInterval;
  }
}

void DropAutoSwitch::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!dropTraps.empty() && (NextTrapIndex < 0 || static_cast<size_t>(NextTrapIndex) >= dropTraps.size()))
    problems.push_back("DropAutoSwitch: NextTrapIndex " + std::to_string(NextTrapIndex) +
                       " is outside dropTraps, so the wave starts at the first trapdoor");
  if (TrapInterval + GroupInterval <= 0.0f)
    problems.push_back("DropAutoSwitch: TrapInterval and GroupInterval are 0, so a trapdoor opens every frame");
}

}  // namespace tiptoe
