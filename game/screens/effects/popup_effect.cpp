/*
 * Animates a popup's scale between 0 and 1 and leaves the object's active flag to SettleActive
 * when the tween ends.
 */
#include "game/screens/effects/popup_effect.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/states/render_states.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PopupEffect) {
  t.Field("popupTime", &PopupEffect::popupTime).Min(0);
  t.Field("isShow", &PopupEffect::isShow);
  t.Method("ShowPopup", &PopupEffect::ShowPopup);
}

void PopupEffect::SettleActive() { gameObject()->SetActive(isShow); }

void PopupEffect::ShowPopup(bool show) {
  // Asking again for the current visibility changes nothing, so a running animation is not
  // restarted.
  if (show == isShow) return;
  isShow = show;
  Transform* t = transform();
  // The old tween must go first, or it and the new one would both drive the scale.
  DOKill(t);
  UIRenderModeState* state = GetComponent<UIRenderModeState>();
  if (show) {
    if (state) state->Enter(nullptr);
    gameObject()->SetActive(true);
    t->set_localScale(Vector3::zero());
    DOScale(t, 1.0f, popupTime).SetEase(Ease::OutBack).OnComplete([this] { SettleActive(); });
    return;
  }
  DOScale(t, 0.0f, popupTime).SetEase(Ease::InBack).OnComplete([this] { SettleActive(); });
  // Leaving the state hides the popup at once, so such popups skip the closing animation.
  if (state) state->Exit(nullptr);
}

}  // namespace tiptoe
