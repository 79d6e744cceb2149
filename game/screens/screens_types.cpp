#include "game/screens/screens_types.h"

#include "game/screens/ad_button.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
void RegisterScreensTypes() {
  TypeRegistry::Add<UIManager>();
  TypeRegistry::Add<ADbutton>();
}
}  // namespace tiptoe
