#pragma once
// Queries and settings of the current World's physics (World::Current()). Without a current World
// the queries find nothing.
#include <limits>
#include <vector>

#include "engine/physics/physics_settings.h"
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
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static void SyncTransforms();

  static Vector3 gravity();
  static void set_gravity(Vector3 g);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace tiptoe
