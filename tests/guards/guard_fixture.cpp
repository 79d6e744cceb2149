/*
 * Adds solid or trigger boxes to the guard tests' level, keeping the collider header out of the
 * fixture's own header.
 */
#include "tests/guards/guard_fixture.h"

#include "engine/physics/primitive_colliders.h"

namespace tiptoe::testing {

GameObject* GuardWorld::MakeBox(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
  GameObject* box = Make(name);
  box->transform()->set_position(at);
  auto* collider = box->AddComponent<BoxCollider>();
  collider->size = size;
  collider->isTrigger = trigger;
  return box;
}

}  // namespace tiptoe::testing
