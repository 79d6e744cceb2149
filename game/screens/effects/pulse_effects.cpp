/*
 * Starts looping or one-shot tweens on an element's scale or alpha. Two of the components begin in
 * Start from their fields; the fade can also be started later through RunEffect.
 */
#include "game/screens/effects/pulse_effects.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ScaleEffect) {
  t.Field("scale", &ScaleEffect::scale);
  t.Field("time", &ScaleEffect::time).Min(0);
  t.Field("wait", &ScaleEffect::wait).Min(0);
}

TIPTOE_DEFINE_COMPONENT(ShowDelayEffect) {
  t.Field("scale", &ShowDelayEffect::scale);
  t.Field("time", &ShowDelayEffect::time).Min(0);
  t.Field("waitTime", &ShowDelayEffect::waitTime).Min(0);
}

TIPTOE_DEFINE_COMPONENT(BlinkEffect) {
  t.Field("time", &BlinkEffect::time).Min(0);
  t.Field("runOnStart", &BlinkEffect::runOnStart);
  t.Method("RunEffect", &BlinkEffect::RunEffect);
}

void ScaleEffect::Start() {
  Transform* t = transform();
  // The pause is inside the loop, so each round waits again: with the defaults a round takes 3.0 +
  // 0.1 + 0.1 = 3.2 seconds.
  DOTween::Sequence()
      .AppendInterval(wait)
      .Append(DOScale(t, scale, time))
      .Append(DOScale(t, 1.0f, time))
      .SetLoops(-1)
      .SetTarget(t);
}

void ShowDelayEffect::Start() {
  Transform* t = transform();
  t->set_localScale(Vector3::zero());
  // Without SetLoops this plays once, reaching scale 1 after 4.0 + 0.1 + 0.1 = 4.2 seconds by
  // default.
  DOTween::Sequence()
      .AppendInterval(waitTime)
      .Append(DOScale(t, scale, time))
      .Append(DOScale(t, 1.0f, time))
      .SetTarget(t);
}

void BlinkEffect::Start() {
  if (runOnStart) RunEffect();
}

void BlinkEffect::RunEffect() {
  CanvasGroup* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  // The fade starts from the current alpha, so full alpha here makes Yoyo swing between 1 and 0.
  group->set_alpha(1.0f);
  DOFade(group, 0.0f, time).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace tiptoe
