/*
 * Spins the object and moves it along a sine around the local position that Start stores, so Start
 * must run before Update.
 */
#include "game/mechanisms/pickup_idle.h"

#include <cmath>
#include <numbers>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PickupIdle) {
  t.Field("spinSpeed", &PickupIdle::spinSpeed);
  t.Field("bobHeight", &PickupIdle::bobHeight).Min(0);
  t.Field("bobPeriod", &PickupIdle::bobPeriod).Min(0.05);
}

void PickupIdle::Start() { restPosition_ = transform()->localPosition(); }

void PickupIdle::Update() {
  const float dt = world() ? world()->deltaTime() : 0.0f;
  transform()->Rotate(Vector3{0, spinSpeed * dt, 0}, Space::World);
  if (bobPeriod <= 0.0f) return;
  // Kept as a fraction of one bob: with a 1.6 s period, 0.4 s gives 0.25 and the full 0.15 lift.
  phase_ = std::fmod(phase_ + dt / bobPeriod, 1.0f);
  const float lift = bobHeight * std::sin(phase_ * 2.0f * std::numbers::pi_v<float>);
  transform()->set_localPosition(restPosition_ + Vector3{0, lift, 0});
}

}  // namespace tiptoe
