/*
 * Sets up two hard-to-reach situations by changing the real player record, then lets the normal
 * screens react to it.
 */
#include "game/screens/screens_try_out.h"

#include "engine/core/date_time.h"
#include "engine/core/type_info.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ScreensTryOut) {
  t.Method("ComeBackLater", &ScreensTryOut::ComeBackLater);
  t.Method("UnlockItem", &ScreensTryOut::UnlockItem);
}

void ScreensTryOut::ComeBackLater() {
  PlayerData& record = PlayerData::Instance();
  // The hours are widened first so that the whole product is 64-bit: 2 hours are 7200 seconds,
  // times the ticks in a second.
  record.lastSave.ticks = DateTime::Now().ticks - int64_t{kHoursAway} * 3600 * DateTime::kTicksPerSecond;
  if (UIManager* hub = UIManager::Instance()) hub->ShowOfflineReward();
}

}  // namespace tiptoe

namespace tiptoe {

void ScreensTryOut::UnlockItem() {
  PlayerData& record = PlayerData::Instance();
  // One click unlocks at most one type, in this order; once all three are unlocked it does
  // nothing.
  for (ItemType type : {ItemType::GUN, ItemType::STEALTH_POTION, ItemType::SMALLER_POTION}) {
    if (record.ItemIsUnlock(type)) continue;
    record.AddItem(type);
    return;
  }
}

}  // namespace tiptoe
