#pragma once
// The physics simulation of one World, on Bullet: world.GetSystem<PhysicsWorld>(). The World's frame
// runs FixedStep every 0.02 s of game time, after every FixedUpdate hook.
//
// One step:
//   1. transforms moved by code or tweens since the last step move their bodies (a teleport for
//      dynamic bodies, a sweep for kinematic ones, which push dynamic bodies), static colliders
//      follow their transforms, and changed collider fields, layers and scales are picked up;
//   2. the simulation advances 0.02 s (same inputs, same results: no sleeping, no threads);
//   3. dynamic bodies write their poses to their transforms;
//   4. contact callbacks of the step, from a snapshot taken after the step.
//
// Contacts are per pair of colliders and only for pairs where at least one collider has a rigid body
// (kinematic ones count), on layers that collide in the project's collision matrix.
//   - A trigger pair gets OnTriggerEnter on the first step the shapes overlap, OnTriggerStay on every
//     later step they still overlap, and OnTriggerExit on the first step they no longer do.
//   - A solid pair gets OnCollisionEnter when the shapes start touching and OnCollisionExit when they
//     part.
//   - A collider that is disabled, deactivated or destroyed leaves all its pairs silently: no exit,
//     neither on it nor on the others. Back in play, it gets a new enter for whatever it overlaps on
//     the next step: a body inside a volume that becomes active (or a volume that becomes active
//     around a body) is entered on the next step.
//   - Each callback reaches every component (enabled or not, as long as it exists) of the collider's
//     own object and, when different, of its rigid body's object. The argument names the other side.
//   - Exits are delivered before enters and stays. A callback may disable, deactivate or destroy
//     anything: later callbacks of the step that involve a collider no longer in play are dropped.
//
// Raycasts and overlaps see bodies where the last step left them. Static colliders moved by code,
// and collider fields, layers and scales changed by code, are seen from the first query of the next
// frame on (or of the same frame, when colliders came into or left play since the last query), or
// at once after SyncTransforms.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/raycast_hit.h"

class btDiscreteDynamicsWorld;

namespace tiptoe {

class Collider;
class Rigidbody;
struct Bounds;

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  // World snapshots (engine/physics/physics_snapshot.cpp says what is kept).
  std::unique_ptr<SystemState> SaveState() override;
  void RestoreState(const SystemState& state) override;

  // The layer matrix and gravity start as the project's settings and may be changed per World.
  const PhysicsSettings& settings() const;
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  Vector3 gravity() const;
  void set_gravity(Vector3 g);

  // The closest hit along the ray within maxDistance, on a layer in layerMask (of hits at the same
  // distance, the collider put in play first). Faulty rays are told in ray_query.h. A ray that starts inside a box,
  // sphere or capsule does not hit that collider (it reports what lies beyond it); a ray that starts on the surface and
  // points into the shape hits it at distance 0.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Every hit along the ray, nearest first (at most one per collider).
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  // The visitor query of Physics::CastRay, and the fan of Physics::RaycastFan.
  bool CastRay(Vector3 origin, Vector3 direction, float maxDistance, RayVisitor visitor, int layerMask,
               QueryTriggerInteraction triggers);
  int RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::vector<RaycastHit>& hits, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
  // The colliders that touch or overlap the sphere (mesh colliders by their bounding boxes), in the
  // order they were put in play.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers);
  // Pushes transforms moved since the last step into the world now, for queries that must see them.
  void SyncTransforms();
  void PrepareQueries();  // see Physics::PrepareQueries

  // Bullet's world, for tools and benchmarks that compare against it.
  btDiscreteDynamicsWorld* bulletWorld();

  // Called by the components.
  void RegisterCollider(Collider* collider);
  void UnregisterCollider(Collider* collider);
  void RegisterBody(Rigidbody* body);
  void UnregisterBody(Rigidbody* body);
  Rigidbody* AttachedRigidbody(const Collider* collider) const;
  bool ColliderBounds(const Collider* collider, Bounds& out) const;
  Vector3 AutomaticCenterOfMass(const Rigidbody* body) const;

  struct Impl;

 private:
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tiptoe
