// The spy's gun: one shot per arming, fired at the last guard in the guard list that is awake,
// in range and in a clear line, the first frame there is one.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/player/bullet.h"
#include "game/player/gun_target.h"
#include "game/player/joy_move.h"
#include "game/player/player.h"

namespace tiptoe {

namespace {

// Whether something solid stands between the two points. Trigger volumes, the spy, guards and the
// fragments of broken things are looked through; a wall, a door or a crate is not.
bool LineBlocked(Vector3 from, Vector3 to) {
  Vector3 direction = to - from;
  const float length = direction.magnitude();
  if (length <= 1e-6f) return false;
  direction = direction * (1.0f / length);
  bool blocked = false;
  Physics::CastRay(from, direction, length, [&](const RaycastHit& hit) {
    if (!hit.collider || hit.collider->isTrigger) return RayHitAction::Filter;
    const GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Player") || go->CompareTag("Police") || go->CompareTag("Fragment")) return RayHitAction::Filter;
    blocked = true;
    return RayHitAction::Stop;
  });
  return blocked;
}

}  // namespace

void Player::OnEquipGun() { IsEquipGun = true; }

bool Player::IsPoliceInMyGunRange(GunTarget* police) const {
  const Transform* body = police ? police->AimBody() : nullptr;
  if (!body) return false;
  const Transform* avatar = ViewNormal ? ViewNormal->transform() : transform();
  return GetHorizontalDistance(body->position(), avatar->position()) <= GunDistance;
}

GunTarget* Player::GetNearestCanAttackPolice() const {
  const Transform* avatar = ViewNormal ? ViewNormal->transform() : transform();
  const Transform* muzzle = Bullet && Bullet->ResetTransform ? Bullet->ResetTransform.get() : avatar;
  const float h = muzzle->position().y;
  GunTarget* chosen = nullptr;
  for (GunTarget* police : AllPolice) {
    if (!police || police->IsKnockedOut()) continue;
    const Transform* body = police->AimBody();
    if (!body) continue;
    const Vector3 g{body->position().x, h, body->position().z};
    const Vector3 s{avatar->position().x, h, avatar->position().z};
    if (GetHorizontalDistance(s, g) >= GunDistance) continue;
    if (LineBlocked(s, g)) continue;
    chosen = police;
  }
  return chosen;
}

void Player::FaceFixLookAt() {
  if (!FixLookAt) return;
  Vector3 toward = FixLookAt->position() - transform()->position();
  toward.y = 0;
  if (toward.sqrMagnitude() < 1e-8f) return;
  transform()->set_rotation(Quaternion::LookRotation(toward));
}

void Player::UpdateGun() {
  GunHideCountdown -= world()->deltaTime();
  if (ViewGun) ViewGun->SetActive(IsEquipGun || GunHideCountdown > 0);
  if (IsEquipGun && Bullet) {
    if (GunTarget* target = GetNearestCanAttackPolice()) {
      FixLookAt.reset(target->AimBody());
      FaceFixLookAt();
      Bullet->SetTarget(target);
      IsEquipGun = false;
      GunHideCountdown = MaxGunHideCountdown;
    }
  }
  const bool flying = Bullet && Bullet->IsRunning;
  if (flying) FaceFixLookAt();
  // A spy without a bullet leaves the joystick's flag to whoever set it.
  if (tiptoe::JoyMove* joy = JoyMove(); joy && Bullet) joy->BulletInFlight = flying;
}

}  // namespace tiptoe
