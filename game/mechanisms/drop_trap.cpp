/*
 * Turns the flaps and swaps the floor piece for the drop relay, with Switch as the one place here
 * that changes IsOpen. Open, Close and the countdown in Update go through it, and IsActionDoing
 * makes it refuse calls until the flap sequence ends in OnSwitchEnd. Use Open rather than Switch
 * to get the full open time, since Open is what refills OpenCountdown.
 */
#include "game/mechanisms/drop_trap.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/config/assets/env_config_asset.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "game/mechanisms/trap_wiring.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DropTrap) {
  t.Field("OpenCountdownInitValue", &DropTrap::OpenCountdownInitValue).Min(0);
  t.Field("OpenCountdown", &DropTrap::OpenCountdown);
  t.Field("IsActionDoing", &DropTrap::IsActionDoing);
  t.Field("IsOpen", &DropTrap::IsOpen);
  t.Field("Left", &DropTrap::Left);
  t.Field("Right", &DropTrap::Right);
  t.Field("RealCollider", &DropTrap::RealCollider);
  t.Field("ForceDropTrigger", &DropTrap::ForceDropTrigger);
  t.Field("BasicOpenTime", &DropTrap::BasicOpenTime).Min(0);
  t.Field("OpenTimeWithGlobalFactor", &DropTrap::OpenTimeWithGlobalFactor);
  t.Field("TheEnvConfig", &DropTrap::TheEnvConfig).Required();
  t.Method("Switch", &DropTrap::Switch);
  t.Method("Open", &DropTrap::Open);
  t.Method("Close", &DropTrap::Close);
  t.Method("OnSwitchEnd", &DropTrap::OnSwitchEnd);
}

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A flap turned about its world z axis to `z`, keeping its other two angles.
Tween TurnFlap(const Ref<GameObject>& flap, float z, float seconds) {
  // The flap is used without a test, so the caller has to skip an empty one, as Switch does.
  Transform* t = flap->transform();
  const Vector3 euler = t->eulerAngles();
  return DORotate(t, {euler.x, euler.y, z}, seconds, RotateMode::Fast);
}

}  // namespace

float DropTrap::TimeFactor() const { return TheEnvConfig ? TheEnvConfig->config.DropTrapTimeFactor : 1.0f; }

void DropTrap::Switch() {
  // Worked out before the refusal below, so even a refused call refreshes the value; a sequence
  // already running keeps the time it was built with.
  OpenTimeWithGlobalFactor = BasicOpenTime * TimeFactor();
  if (IsActionDoing) return;
  IsActionDoing = true;
  const bool opening = !IsOpen;
  // The sequence may outlast the trapdoor, so its callback holds a reference it can test rather
  // than a bare this.
  Ref<DropTrap> self(this);
  seq = DOTween::Sequence();
  bool first = true;
  auto add = [&](const Ref<GameObject>& flap, float z) {
    if (!flap) return;
    Tween turn = TurnFlap(flap, z, OpenTimeWithGlobalFactor);
    // The second flap joins the first so that both turn together; appended, two flaps of 0.75 s
    // would take 1.5 s.
    if (first)
      seq.Append(turn);
    else
      seq.Join(turn);
    first = false;
  };
  add(Left, opening ? -kOpenAngle : 0.0f);
  add(Right, opening ? kOpenAngle : 0.0f);
  // Without flaps the refusal still lasts the flap time, so timing does not depend on the art.
  if (first) seq.AppendInterval(OpenTimeWithGlobalFactor);
  seq.AppendCallback([self] {
       if (self) self->OnSwitchEnd();
     })
      .SetTarget(gameObject());
  // The state, the floor piece and the relay change as the flaps begin to move, so a body drops
  // without waiting for them to finish.
  IsOpen = opening;
  if (opening) AudioManager::PlayEffect(SoundEffect::Trapdoor);
  SetShown(RealCollider, !IsOpen);
  SetShown(ForceDropTrigger, IsOpen);
}

void DropTrap::Open() {
  if (!IsOpen) Switch();
  // Set even when Switch was not called or refused, so a repeated request holds an open trapdoor
  // open longer.
  OpenCountdown = OpenCountdownInitValue;
}

void DropTrap::Close() {
  if (IsOpen) Switch();
}

void DropTrap::OnSwitchEnd() { IsActionDoing = false; }

void DropTrap::Update() {
  if (!IsOpen) return;
  if (World* w = world()) OpenCountdown -= w->deltaTime();
  // A refused call leaves IsOpen set, so the close is tried again next frame: with a countdown of
  // 0.5 s and flaps of 0.75 s, closing starts once the opening ends.
  if (OpenCountdown <= 0.0f) Switch();
}

void DropTrap::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!Left && !Right) problems.push_back("DropTrap: Left and Right are not set, so no flap shows it opening");
  if (!RealCollider) {
    problems.push_back("DropTrap: RealCollider is not set, so the closed trapdoor has no floor piece");
  } else {
    bool solid = false;
    // One solid collider is enough; triggers beside it do not matter.
    for (Collider* collider : RealCollider->GetComponents<Collider>()) solid = solid || !collider->isTrigger;
    if (!solid)
      problems.push_back("DropTrap: RealCollider " + RealCollider->name() +
                         " has no solid collider, so the closed trapdoor does not hold anyone");
  }
  if (!ForceDropTrigger) {
    problems.push_back("DropTrap: ForceDropTrigger is not set, so nobody falls through the open trapdoor");
  } else {
    // The member ForceDropTrigger hides the class of the same name here, so the type needs its
    // namespace.
    if (!ForceDropTrigger->GetComponent<tiptoe::ForceDropTrigger>())
      problems.push_back("DropTrap: ForceDropTrigger " + ForceDropTrigger->name() +
                         " carries no ForceDropTrigger, so nobody falls through the open trapdoor");
    if (!HasTriggerVolume(*ForceDropTrigger))
      problems.push_back("DropTrap: ForceDropTrigger " + ForceDropTrigger->name() +
                         " has no trigger collider, so nobody entering it falls");
  }
  // Only the first switch sets the floor piece and the relay, so the level must start them matching.
  if (RealCollider && RealCollider->activeSelf() == IsOpen)
    problems.push_back(std::string("DropTrap: RealCollider is ") +
                       (IsOpen ? "active although IsOpen is set" : "inactive although the trapdoor starts closed"));
  if (ForceDropTrigger && ForceDropTrigger->activeSelf() != IsOpen)
    problems.push_back(std::string("DropTrap: ForceDropTrigger is ") +
                       (IsOpen ? "inactive although IsOpen is set" : "active although the trapdoor starts closed"));
}

}  // namespace tiptoe
