#include "game/screens/effects/coin_fly_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(CoinFlyEffect) {
  t.Field("coin", &CoinFlyEffect::coin);
  t.Field("target", &CoinFlyEffect::target);
  t.Field("count", &CoinFlyEffect::count).Range(0, CoinFlyEffect::kMaxCoins);
  t.Field("spread", &CoinFlyEffect::spread).Min(0);
  t.Field("scatterTime", &CoinFlyEffect::scatterTime).Min(0);
  t.Field("time", &CoinFlyEffect::time).Min(0);
  t.Field("interval", &CoinFlyEffect::interval).Min(0);
  t.Field("punch", &CoinFlyEffect::punch).Min(0);
}

namespace {
// Successive coins a golden angle apart spread evenly round the start without any random draw,
// so an effect never moves the game's shared random sequence.
constexpr float kGoldenAngle = 2.39996323f;
}  // namespace

void CoinFlyEffect::Play(Transform* from) {
  if (!coin || !target || !from || !world()) return;
  const Vector3 start = from->position();
  const Vector3 end = target->position();
  // Canvas units to UI space (window pixels).
  const float unit = std::fabs(transform()->lossyScale().y);
  const int coins = std::clamp(count, 0, kMaxCoins);
  for (int i = 0; i < coins; ++i) {
    GameObject* copy = world()->Instantiate(*coin, transform());
    Transform* t = copy->transform();
    t->set_position(start);
    copy->SetActive(true);
    const float angle = kGoldenAngle * static_cast<float>(i);
    const float reach = spread * unit * (0.55f + 0.45f * std::fmod(0.618034f * static_cast<float>(i + 1), 1.0f));
    const Vector3 scattered = start + Vector3{std::cos(angle) * reach, std::sin(angle) * reach, 0};
    ++flying_;
    DOTween::Sequence()
        .Append(DOMove(t, scattered, scatterTime).SetEase(Ease::OutQuad))
        .AppendInterval(interval * static_cast<float>(i))
        .Append(DOMove(t, end, time).SetEase(Ease::InQuad))
        .SetTarget(copy)
        .OnComplete([self = Ref<CoinFlyEffect>(this), copy] {
          if (self) self->Land(copy);
        });
  }
}

void CoinFlyEffect::Land(GameObject* coinCopy) {
  --flying_;
  world()->Destroy(coinCopy);
  if (Transform* t = target.get()) {
    // Every landing starts the bounce afresh from the label's own size.
    DOTween::Kill(t);
    t->set_localScale(Vector3::one() * punch);
    DOScale(t, 1.0f, 0.12f);
  }
}

}  // namespace tiptoe
