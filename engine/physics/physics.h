#pragma once
// Queries and settings of the current World's physics (World::Current()). Without a current World
// the queries find nothing. Which rays count as faulty (an error line in the log) and which quietly
// find nothing is told in ray_query.h.
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/physics_settings.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/raycast_hit.h"

namespace tiptoe {

class Collider;

class Physics {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);  // every layer but "Ignore Raycast"
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // See PhysicsWorld::Raycast for rays that start inside a collider.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray goes to `visitor`, which answers what to do next (see ray_query.h).
  // True when the visitor answered anything but Filter to some hit.
  static bool CastRay(Vector3 origin, Vector3 direction, float maxDistance, RayVisitor visitor,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One Raycast per direction, all from `origin` with the same length and filter, as a guard's
  // vision sector casts them: hits[i] is ray i's closest hit, with no collider when it hits nothing.
  // Gives exactly the hits of single Raycasts, faster for rays close together. Returns the number
  // of rays that hit.
  static int RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::vector<RaycastHit>& hits,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static void SyncTransforms();
  // What every query does first: brings the colliders' copy up to date (once a frame, and again
  // after colliders came or went). When in the frame that happens can change what later queries
  // and the next step see, so code that would have queried here but does without the answer (a
  // vision fan nobody draws) calls this instead, and the run stays the same drawn or not.
  static void PrepareQueries();

  static Vector3 gravity();
  static void set_gravity(Vector3 g);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace tiptoe
