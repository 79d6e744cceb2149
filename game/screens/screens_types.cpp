#include "game/screens/screens_types.h"

#include "game/screens/ad_button.h"
#include "game/screens/purchase_buttons.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
void RegisterScreensTypes() {
  TypeRegistry::Add<UIManager>();
  TypeRegistry::Add<ADbutton>();
  TypeRegistry::Add<RemoveADButton>();
  TypeRegistry::Add<RestoreButton>();
  TypeRegistry::Add<AdsPanel>();
}
}  // namespace tiptoe
