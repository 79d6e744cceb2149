#pragma once

namespace tiptoe {

// Makes Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider known to scene files.
void RegisterPhysicsTypes();

}  // namespace tiptoe
