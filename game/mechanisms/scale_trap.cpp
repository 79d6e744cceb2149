/*
 * Runs a piston push as one tween sequence of two phases, out and back, each ScaleTime long.
 * StartScale sets IsRunning, makes the strike objects live and builds the sequence; its last
 * callback, OnScaleEnd, undoes both, which lets the next request through. Start has to come before
 * the first push, because it settles the phase length and hands the keep-speed settings to the
 * strike objects.
 */
#include "game/mechanisms/scale_trap.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/mechanisms/strike_object.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ScaleTrap) {
  t.Field("Rig", &ScaleTrap::Rig).Required();
  t.Field("View", &ScaleTrap::View);
  t.Field("ScaleTimeAdjust", &ScaleTrap::ScaleTimeAdjust).Min(0);
  t.Field("MoveValue", &ScaleTrap::MoveValue);
  t.Field("KeepSpeedCountdownOnExit", &ScaleTrap::KeepSpeedCountdownOnExit);
  t.Field("KeepSpeedValue", &ScaleTrap::KeepSpeedValue);
  t.Field("StrikeObjects", &ScaleTrap::StrikeObjects);
  t.Method("StartScale", &ScaleTrap::StartScale);
  t.Method("OnScaleEnd", &ScaleTrap::OnScaleEnd);
}

// Plates start the push from their contact callbacks, inside the physics step.

void ScaleTrap::Start() {
  // Adjusted in place, so this may run only once per trap. With ScaleTime 1 and an adjustment of
  // 0.5 each phase takes 0.5 s and the whole push 1 s.
  ScaleTime *= ScaleTimeAdjust;
  // Zero or less, as by default, leaves each strike object with the values set on itself.
  if (KeepSpeedCountdownOnExit > 0)
    for (const Ref<StrikeObject>& entry : StrikeObjects)
      if (StrikeObject* strike = entry.get()) {
        strike->KeepSpeedCountdown = KeepSpeedCountdownOnExit;
        strike->KeepSpeedValue = KeepSpeedValue;
      }
}

void ScaleTrap::SetStrikesRunning(bool running) {
  for (const Ref<StrikeObject>& entry : StrikeObjects)
    if (StrikeObject* strike = entry.get()) strike->IsTrapRunning = running;
}

void ScaleTrap::StartScale() {
  if (IsRunning) return;
  IsRunning = true;
  SetStrikesRunning(true);
  Log::Info("ScaleTrap " + gameObject()->name() + " pushes");
  // MoveValue is a percentage: 50 gives u = 0.5, so View grows to 75 in x and shifts by -7.5 while
  // Rig travels 50.
  const float u = MoveValue / 100.0f;
  Transform* view = View ? View->transform() : nullptr;
  Transform* rig = Rig ? Rig->transform() : nullptr;
  Ref<ScaleTrap> self(this);
  seq = DOTween::Sequence();
  // Each phase's tweens run together: the first of a phase is appended, the others join it.
  auto phase = [this, view, rig](Vector3 scale, Vector3 viewAt, Vector3 rigAt) {
    bool first = true;
    auto add = [this, &first](const Tween& tween) {
      if (first)
        seq.Append(tween);
      else
        seq.Join(tween);
      first = false;
    };
    if (view) {
      add(DOScale(view, scale, ScaleTime));
      add(DOLocalMove(view, viewAt, ScaleTime));
    }
    if (rig) add(DOLocalMove(rig, rigAt, ScaleTime));
    // With neither View nor Rig the phase still takes its time, so the strike objects stay live
    // just as long.
    if (first) seq.AppendInterval(ScaleTime);
  };
  phase({u * ADJUST_SIZE, 1, 1}, {u * ADJUST_X, 0, 0}, {u * MOVE_DISTANCE, 0, 0});
  phase({1, 1, 1}, {0, 0, 0}, {0, 0, 0});
  seq.AppendCallback([self] {
       if (self) self->OnScaleEnd();
     })
      .SetTarget(gameObject());
}

void ScaleTrap::OnScaleEnd() {
  IsRunning = false;
  SetStrikesRunning(false);
}

void ScaleTrap::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  bool any = false;
  for (const Ref<StrikeObject>& strike : StrikeObjects) any = any || static_cast<bool>(strike);
  if (!any) problems.push_back("ScaleTrap: StrikeObjects is empty, so the piston strikes nothing");
}

}  // namespace tiptoe
