#pragma once
namespace tiptoe {
// Makes the UI's component classes known to scene files by name.
void RegisterUITypes();
}  // namespace tiptoe
