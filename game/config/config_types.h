#pragma once
// The enumerations of the balance tables, stored as 32-bit integers.
#include <cstdint>
#include <optional>
#include <string_view>

// ItemType, SkillType and SkinType (a skin's pool in the skin table) are the progress record's
// enumerations; the tables are keyed by the same types. Only the header is used, so the tables
// do not link the save-file code.
#include "game/config/game_enums.h"

namespace tiptoe {

// Each value's name is the name of its table class in upper case: that is the only link between a
// registry entry and the class it fills.
enum class GameConfigType : int32_t {
  LEVELSCONFIG = 0,
  SKILLSCONFIG = 1,
  LUCKCONFIG = 2,
  SKINSCONFIG = 3,
  COMMONCONFIG = 4,
  CHESTCONFIG = 5,
  ITEMSCONFIG = 6,
};
inline constexpr int kGameConfigTypeCount = 7;

// The enumeration name ("SKINSCONFIG"); empty for a number that has no name.
std::string_view GameConfigTypeName(GameConfigType type);
// The value whose name is exactly `name` (ordinal comparison), or nothing.
std::optional<GameConfigType> GameConfigTypeFromName(std::string_view name);

enum class ChestRewardType : int32_t {
  GOLD = 0,
  SKIN = 1,
  GUN = 2,
  STEALTH_POTION = 3,
  SMALLER_POTION = 4,
  HIDDEN = 5
};

// The item card a chest row of this reward type gives, or nothing for gold, skin, hidden and
// unknown reward numbers.
std::optional<ItemType> ChestRewardItem(ChestRewardType type);

}  // namespace tiptoe
