/*
 * Gathers the registration of the screen components into one call, so that start-up code needs to
 * know a single function and not each class. Each Add is a template instantiated with the class
 * itself, which is why the headers that define the components are included here.
 */
#include "game/screens/screens_types.h"

#include "game/screens/ad_button.h"
#include "game/screens/chance.h"
#include "game/screens/chest_state.h"
#include "game/screens/game_end_state.h"
#include "game/screens/hud_labels.h"
#include "game/screens/hud_popups.h"
#include "game/screens/item_button.h"
#include "game/screens/item_unlock_popup.h"
#include "game/screens/level_info.h"
#include "game/screens/popup_opener.h"
#include "game/screens/purchase_buttons.h"
#include "game/screens/screens_try_out.h"
#include "game/screens/skill_button.h"
#include "game/screens/skins_popup.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {
// A new screen component needs its own line here, as well as its TIPTOE_DEFINE_COMPONENT block.
// Helper components count too: LevelBar and ItemUnLockAnimation are listed separately from the
// classes that drive them.
void RegisterScreensTypes() {
  TypeRegistry::Add<UIManager>();
  TypeRegistry::Add<ADbutton>();
  TypeRegistry::Add<GameEndState>();
  TypeRegistry::Add<ChestState>();
  TypeRegistry::Add<ChestItem>();
  TypeRegistry::Add<Chance>();
  TypeRegistry::Add<ChanceAnimation>();
  TypeRegistry::Add<ChestEffect>();
  TypeRegistry::Add<SkinsPopup>();
  TypeRegistry::Add<SkinButton>();
  TypeRegistry::Add<SkillButton>();
  TypeRegistry::Add<ItemButton>();
  // Added ahead of its base HUDUI, so this list is not kept in base-first order.
  TypeRegistry::Add<ItemHUD>();
  TypeRegistry::Add<GameRunState>();
  TypeRegistry::Add<FloorLabel>();
  TypeRegistry::Add<LevelTitle>();
  TypeRegistry::Add<GoldLabel>();
  TypeRegistry::Add<HUDUI>();
  TypeRegistry::Add<LevelBar>();
  TypeRegistry::Add<LevelInfo>();
  TypeRegistry::Add<OfflineRewardPopup>();
  TypeRegistry::Add<SettingPopup>();
  TypeRegistry::Add<PopupOpener>();
  TypeRegistry::Add<ScreensTryOut>();
  TypeRegistry::Add<ItemUnLockPopup>();
  TypeRegistry::Add<ItemUnLockAnimation>();
  TypeRegistry::Add<RemoveADButton>();
  TypeRegistry::Add<RestoreButton>();
  TypeRegistry::Add<AdsPanel>();
}
}  // namespace tiptoe
