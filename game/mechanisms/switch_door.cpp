/*
 * Turns a door to the next listed angle on each accepted Switch call. IsSwitching blocks further
 * calls until the sequence's callback runs OnSwitchEnd, and SwitchIndex holds the entry to use
 * next.
 */
#include "game/mechanisms/switch_door.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(SwitchDoor) {
  t.Field("SwitchIndex", &SwitchDoor::SwitchIndex).Min(0);
  t.Field("ValueSet", &SwitchDoor::ValueSet);
  t.Method("Switch", &SwitchDoor::Switch);
  t.Method("OnSwitchEnd", &SwitchDoor::OnSwitchEnd);
}

void SwitchDoor::Switch() {
  if (IsSwitching || ValueSet.empty()) return;
  // A level index past the list (or before it) starts the cycle again.
  if (SwitchIndex < 0 || static_cast<size_t>(SwitchIndex) >= ValueSet.size()) SwitchIndex = 0;
  const int32_t angle = ValueSet[static_cast<size_t>(SwitchIndex)];
  Log::Info("SwitchDoor " + gameObject()->name() + " turns to " + std::to_string(angle));
  // Only the y angle comes from the list; x and z are kept as they are when the turn starts.
  const Vector3 euler = transform()->eulerAngles();
  IsSwitching = true;
  AudioManager::PlayEffect(SoundEffect::Door);
  Ref<SwitchDoor> self(this);
  seq = DOTween::Sequence();
  seq.Append(DORotate(transform(), {euler.x, static_cast<float>(angle), euler.z}, kTurnSeconds, RotateMode::Fast))
      .AppendCallback([self] {
        if (self) self->OnSwitchEnd();
      })
      .SetTarget(gameObject());
  // May step past the end, as the next call wraps it: with {0, 90} the index goes 0, 1, 2, and 2
  // is reset to 0 before use.
  SwitchIndex += 1;
}

void SwitchDoor::OnSwitchEnd() { IsSwitching = false; }

}  // namespace tiptoe
