#pragma once
namespace tiptoe {
// Makes the services' component classes known to scene files by name.
void RegisterServicesTypes();
}  // namespace tiptoe
