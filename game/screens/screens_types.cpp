#include "game/screens/screens_types.h"

#include "game/screens/ad_button.h"
#include "game/screens/chance.h"
#include "game/screens/chest_state.h"
#include "game/screens/game_end_state.h"
#include "game/screens/purchase_buttons.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
void RegisterScreensTypes() {
  TypeRegistry::Add<UIManager>();
  TypeRegistry::Add<ADbutton>();
  TypeRegistry::Add<GameEndState>();
  TypeRegistry::Add<ChestState>();
  TypeRegistry::Add<ChestItem>();
  TypeRegistry::Add<Chance>();
  TypeRegistry::Add<ChanceAnimation>();
  TypeRegistry::Add<ChestEffect>();
  TypeRegistry::Add<RemoveADButton>();
  TypeRegistry::Add<RestoreButton>();
  TypeRegistry::Add<AdsPanel>();
}
}  // namespace tiptoe
