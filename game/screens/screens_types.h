#pragma once
namespace tiptoe {
// Makes the screen classes known to scene files by name.
void RegisterScreensTypes();
}  // namespace tiptoe
