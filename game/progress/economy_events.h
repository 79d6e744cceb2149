#pragma once
// What the progress record tells the rest of the game when its economy changes. The record
// publishes these on the running world's events (engine/core/world_events.h); the screen hub, the
// spy, the sounds and the analytics subscribe to what they need. Every event is sent after the
// record has changed, so a listener reads the record as it now is.
#include <cstdint>

#include "game/config/game_enums.h"

namespace tiptoe {

struct GoldChanged {
  int64_t gold;
};
// The count of some item card changed (won, bought or used).
struct ItemsChanged {};
// A card the player never had is theirs now.
struct ItemUnlocked {
  ItemType item;
};
// A card was spent: the spy acts on it.
struct ItemCardUsed {
  ItemType item;
};
struct ChanceChanged {
  int32_t chance;
};
// A chest key came out of a level's gift box.
struct GiftKeyFound {};
// The player turned the sound on or off (the screens toggle the record's flag).
struct SoundSettingChanged {
  bool on;
};
// The skin worn now.
struct SkinChanged {
  int32_t skin;
};

}  // namespace tiptoe
