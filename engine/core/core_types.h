#pragma once
namespace tiptoe {
// Makes the engine core's component classes known to scene files by name.
void RegisterCoreTypes();
}  // namespace tiptoe
