#pragma once

namespace tiptoe {
// Registers the screen effects with the type registry, so scene files can name them.
void RegisterEffectsTypes();
}  // namespace tiptoe
