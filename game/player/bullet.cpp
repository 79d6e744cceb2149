/*
 * Flies a bullet from its start point to a moving target by interpolating over time, then reports
 * the hit. SetTarget arms the flight and shows the object; Update advances it until time runs out
 * or the target is gone.
 */
#include "game/player/bullet.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/player/gun_target.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Bullet) {
  t.Field("MaxFlyTime", &Bullet::MaxFlyTime).Min(0);
  t.Field("ResetTransform", &Bullet::ResetTransform).Required();
  t.Field("Tail", &Bullet::Tail);
}

void Bullet::SetTarget(GunTarget* target) {
  if (!target) return;
  PosBegin = ResetTransform ? ResetTransform->position() : transform()->position();
  transform()->set_position(PosBegin);
  // Cleared after the move, so the trail doesn't streak from the last impact back to the muzzle.
  if (Tail) Tail->Clear();
  target_ = target;
  // The plain target_ pointer can't tell when its guard is destroyed; Target() checks this
  // reference before handing it out.
  targetAlive_.reset(&target->AsGunTargetComponent());
  FlyTime = 0.0f;
  IsRunning = true;
  gameObject()->SetActive(true);
}

void Bullet::Update() {
  if (!IsRunning) return;
  GunTarget* target = Target();
  Transform* body = target ? target->HitBody() : nullptr;
  // The guard left the level in flight (destroyed, or its body gone): nothing is left to hit.
  if (!body) {
    EndFlight();
    return;
  }
  FlyTime += world()->deltaTime();
  const Vector3 p = body->position();
  // At 0.25 s of a 0.5 s flight the bullet is halfway to where the target is now. A MaxFlyTime of
  // 0 skips the division and arrives at once.
  const float t = MaxFlyTime > 0 ? std::clamp(FlyTime / MaxFlyTime, 0.0f, 1.0f) : 1.0f;
  transform()->set_position(Vector3::Lerp(PosBegin, Vector3{p.x, PosBegin.y, p.z}, t));
  if (FlyTime >= MaxFlyTime) {
    // The flight ends first, so OnShot finds the bullet already idle.
    EndFlight();
    target->OnShot();
  }
}

void Bullet::EndFlight() {
  IsRunning = false;
  gameObject()->SetActive(false);
}

}  // namespace tiptoe
