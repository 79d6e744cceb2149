/*
 * Casts one ray along the line of sight and keeps the nearest hit that is not filtered out as
 * see-through.
 */
#include "game/guards/guard_sight.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace tiptoe {

namespace {
bool SeenThrough(const Collider& collider, const Transform* guardRoot) {
  if (collider.isTrigger) return true;
  const GameObject* go = collider.gameObject();
  if (go->CompareTag("Fragment") || go->CompareTag("Player")) return true;
  // Only the direct parent is compared; without a root this test lets nothing through.
  return guardRoot && go->transform()->parent() == guardRoot;
}
}  // namespace

float SightReach(Vector3 eye, Vector3 direction, float range, const Transform* guardRoot) {
  float reach = range;
  if (!(range > 0) || direction.sqrMagnitude() <= 0) return reach;
  Physics::CastRay(
      eye, direction.normalized(), range,
      [&](const RaycastHit& hit) {
        if (!hit.collider || SeenThrough(*hit.collider, guardRoot)) return RayHitAction::Filter;
        // The smaller distance wins whatever order hits arrive in: range 7.5 with hits at 5 and 3
        // gives 3.
        if (hit.distance < reach) reach = hit.distance;
        return RayHitAction::Clip;
      },
      kGuardSightLayers);
  return reach;
}

}  // namespace tiptoe
