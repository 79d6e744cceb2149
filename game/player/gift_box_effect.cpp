/*
 * Runs the gift's spin on a countdown: ShowEffect activates the object and sets the time, Update
 * turns it until the time runs out, then hides it and schedules PlayFlyAnim. With MaxPlayTime 0.5
 * the gift turns about 500 degrees and the fly-in starts roughly one second after ShowEffect.
 */
#include "game/player/gift_box_effect.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(GiftBoxEffect) {
  t.Field("MaxPlayTime", &GiftBoxEffect::MaxPlayTime).Min(0);
  t.Field("PlayObj", &GiftBoxEffect::PlayObj);
  t.Field("speed", &GiftBoxEffect::speed);
  t.Method("ShowEffect", &GiftBoxEffect::ShowEffect);
  // Update schedules this method through Invoke by its name, so the two strings must stay the
  // same.
  t.Method("PlayFlyAnim", &GiftBoxEffect::PlayFlyAnim);
}

void GiftBoxEffect::ShowEffect() {
  gameObject()->SetActive(true);
  Countdown = MaxPlayTime;
}

void GiftBoxEffect::Update() {
  Countdown -= world()->deltaTime();
  if (Countdown < 0) {
    gameObject()->SetActive(false);
    // Delayed calls still fire on an inactive object.
    Invoke("PlayFlyAnim", MaxPlayTime);
    return;
  }
  transform()->Rotate(Vector3::up(), speed * world()->deltaTime(), Space::Self);
}

void GiftBoxEffect::PlayFlyAnim() {
  if (UIManager* hub = UIManager::Instance()) hub->OnChanceChangedAnim(PlayObj.get());
}

}  // namespace tiptoe
