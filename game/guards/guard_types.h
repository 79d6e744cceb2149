#pragma once

namespace tiptoe {

// Makes the guards' components known to scene files by name.
void RegisterGuardTypes();

}  // namespace tiptoe
