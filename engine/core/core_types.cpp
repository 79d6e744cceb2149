/*
 * Adds the one component class named here, Transform, to TypeRegistry.
 */
#include "engine/core/core_types.h"

#include "engine/core/transform.h"

namespace tiptoe {
void RegisterCoreTypes() { TypeRegistry::Add<Transform>(); }
}  // namespace tiptoe
