/*
 * Loses the level when a player body is inside the trap's trigger volume while IsRunning is set.
 * Start lays the lines out once, Update copies the flag to View every frame, and OnTriggerStay
 * reports the loss to the game manager. The drawn lines play no part in the catch: contact is
 * judged by the trigger alone. No method here writes IsRunning, so it has to be set from outside;
 * CheckWiring counts the plates that list this trap.
 */
#include "game/mechanisms/infrared_ray_trap.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "game/flow/my_game_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/infrared_ray_switch.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(InfraredRayTrap) {
  t.Field("IsRunning", &InfraredRayTrap::IsRunning);
  t.Field("View", &InfraredRayTrap::View);
  t.Field("LineRenderers", &InfraredRayTrap::LineRenderers);
  t.Field("Lefts", &InfraredRayTrap::Lefts);
  t.Field("Rights", &InfraredRayTrap::Rights);
}

void InfraredRayTrap::Start() {
  // A line and its two end points belong together by index, so the three lists have to keep the
  // same order.
  for (size_t i = 0; i < LineRenderers.size(); ++i) {
    LineRenderer* line = LineRenderers[i].get();
    if (!line) continue;
    // A line without both end points is a level fault the checker names; laying it out from the
    // origin would draw a beam where there is none.
    Transform* left = i < Lefts.size() ? Lefts[i].get() : nullptr;
    Transform* right = i < Rights.size() ? Rights[i].get() : nullptr;
    if (!left || !right) {
      Log::Error("InfraredRayTrap " + gameObject()->name() + ": beam " + std::to_string(i) + " has no end points");
      continue;
    }
    // The end points are world positions; read as local ones, they would be shifted by the line's
    // own transform.
    line->useWorldSpace = true;
    line->startWidth = kBeamWidth;
    line->endWidth = kBeamWidth;
    line->SetPositions({left->position(), right->position()});
  }
}

void InfraredRayTrap::Update() {
  if (GameObject* view = View.get()) view->SetActive(IsRunning);
}

void InfraredRayTrap::OnTriggerStay(Collider* other) {
  // Tested on every stay report, so a spy already standing in the volume is caught when the beams
  // come on.
  if (!IsRunning || !IsPlayerBody(other)) return;
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || manager->gameState != GameState::Running) return;
  Log::Info("InfraredRayTrap " + gameObject()->name() + " tripped");
  manager->OnGameLose(LossCause::Beam);
}

namespace {

bool HasTriggerVolume(const GameObject& go) {
  for (Collider* c : go.GetComponents<Collider>())
    if (c->isTrigger) return true;
  return false;
}

}  // namespace

void InfraredRayTrap::CheckWiring(const World& world, std::vector<std::string>& problems) const {
  if (!HasTriggerVolume(*gameObject()))
    problems.push_back("InfraredRayTrap: no trigger collider on its object, so the beams catch nobody");
  if (LineRenderers.empty()) problems.push_back("InfraredRayTrap: LineRenderers is empty, so no beam is seen");
  for (size_t i = 0; i < LineRenderers.size(); ++i) {
    const std::string beam = "InfraredRayTrap: beam " + std::to_string(i);
    if (!LineRenderers[i]) problems.push_back(beam + " has no line renderer");
    // The size test comes first so that a short list is never read past its end: with three lines
    // and two Lefts, beam 2 gives 2 >= 2 and is reported like an unset entry.
    if (i >= Lefts.size() || !Lefts[i]) problems.push_back(beam + " has no entry in Lefts");
    if (i >= Rights.size() || !Rights[i]) problems.push_back(beam + " has no entry in Rights");
  }
  if (!View) problems.push_back("InfraredRayTrap: View is not set, so the beams show whether or not they run");
  int switches = 0;
  for (const InfraredRaySwitch* sw : world.FindObjectsOfType<InfraredRaySwitch>()) {
    bool drives = false;
    // Counts plates, not entries: a plate that lists this trap twice still adds one to the total.
    for (const Ref<InfraredRayTrap>& trap : sw->Traps) drives = drives || trap.get() == this;
    switches += drives ? 1 : 0;
  }
  if (switches == 0 && !IsRunning)
    problems.push_back("InfraredRayTrap: IsRunning is false and no InfraredRaySwitch drives it, so it never runs");
  // Each plate sets the beams every frame, so the one updated last would overrule the others.
  if (switches > 1)
    problems.push_back("InfraredRayTrap: " + std::to_string(switches) +
                       " InfraredRaySwitch plates drive it; only one can, the others are overruled every frame");
}

}  // namespace tiptoe
