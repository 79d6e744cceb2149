/*
 * A static front for the current World's PhysicsWorld: each call looks that system up afresh
 * through Current() and forwards to it, so a change of current World counts from the next call on.
 * Without a World, queries come back empty, setters do nothing, and the two getters answer from
 * the project settings.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace tiptoe {

namespace {
// Null only when there is no current World, since GetSystem returns a reference.
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? &w->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current();
  // Without a World `hit` stays as the caller passed it, so read it only after a true result.
  return p && p->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current();
  return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::CastRay(Vector3 origin, Vector3 direction, float maxDistance, RayVisitor visitor, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current();
  return p && p->CastRay(origin, direction, maxDistance, visitor, layerMask, triggers);
}

int Physics::RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current();
  if (p) return p->RaycastFan(origin, directions, hits, maxDistance, layerMask, triggers);
  // Keeps hits[i] valid for each direction without a World: three directions give three default
  // hits, replacing whatever the vector held.
  hits.assign(directions.size(), RaycastHit{});
  return 0;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::PrepareQueries() {
  if (PhysicsWorld* p = Current()) p->PrepareQueries();
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

Vector3 Physics::gravity() {
  PhysicsWorld* p = Current();
  return p ? p->gravity() : PhysicsSettings::Project().gravity;
}

void Physics::set_gravity(Vector3 g) {
  // Without a World the value is dropped; the project settings stay unchanged, so gravity() goes
  // on returning theirs.
  if (PhysicsWorld* p = Current()) p->set_gravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* p = Current();
  // The settings tell whether layers collide, the opposite of what is asked here: LayersCollide(3,
  // 5) true gives false.
  return p ? p->GetIgnoreLayerCollision(layer1, layer2) : !PhysicsSettings::Project().LayersCollide(layer1, layer2);
}

}  // namespace tiptoe
