#include "engine/input/input_types.h"

namespace tiptoe {
void RegisterInputTypes() {}
}  // namespace tiptoe
