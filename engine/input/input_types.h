#pragma once
namespace tiptoe {
// The input module has no components of its own; kept so start-up code registers every module alike.
void RegisterInputTypes();
}  // namespace tiptoe
