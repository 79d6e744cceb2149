#include "game/screens/screens_types.h"

#include "game/screens/ui_manager.h"

namespace tiptoe {
void RegisterScreensTypes() { TypeRegistry::Add<UIManager>(); }
}  // namespace tiptoe
