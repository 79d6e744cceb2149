#pragma once
namespace tiptoe {
// Makes the state machine and game manager classes known to scene files by name.
void RegisterFlowTypes();
}  // namespace tiptoe
