/*
 * Adds the physics component types to the TypeRegistry, with the base Collider ahead of the box,
 * sphere and capsule types that derive from it.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/type_info.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace tiptoe {

void RegisterPhysicsTypes() {
  TypeRegistry::Add<Collider>();
  TypeRegistry::Add<Rigidbody>();
  TypeRegistry::Add<BoxCollider>();
  TypeRegistry::Add<SphereCollider>();
  TypeRegistry::Add<CapsuleCollider>();
  TypeRegistry::Add<MeshCollider>();
}

}  // namespace tiptoe
