/*
 * Runs a flash as two tweens of equal length, one scaling the transform and one fading the canvas
 * group, and lets the end of the fade switch the object off. Play on a switched-off object goes
 * through SetActive and OnEnable back into Play.
 */
#include "game/screens/effects/flash_effect.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(FlashEffect) {
  t.Field("fromScale", &FlashEffect::fromScale).Min(0);
  t.Field("toScale", &FlashEffect::toScale).Min(0);
  t.Field("time", &FlashEffect::time).Min(0);
  t.Method("Play", &FlashEffect::Play);
}

void FlashEffect::OnEnable() { Play(); }

void FlashEffect::Play() {
  if (!gameObject()->activeSelf()) {
    // Enabling plays it.
    gameObject()->SetActive(true);
    return;
  }
  CanvasGroup* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  Transform* t = transform();
  // A second upgrade while the first still shows starts the flash over.
  DOTween::Kill(t);
  // The fade has its own target, so killing the scale alone would leave an old fade whose callback
  // hides the object partway through the new flash.
  DOTween::Kill(group);
  playing_ = true;
  t->set_localScale(Vector3::one() * fromScale);
  group->set_alpha(1);
  DOScale(t, toScale, time).SetEase(Ease::OutCubic);
  DOFade(group, 0.0f, time).SetEase(Ease::InQuad).OnComplete([this] {
    playing_ = false;
    gameObject()->SetActive(false);
  });
}

}  // namespace tiptoe
