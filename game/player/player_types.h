#pragma once
namespace tiptoe {
// Makes the spy's components known by name to scene files.
void RegisterPlayerTypes();
}  // namespace tiptoe
