#pragma once
// The enumerations the balance tables are keyed by. All are stored as 32-bit integers; the
// progress record and the screens use the same types.
#include <cstdint>
#include <optional>
#include <string_view>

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

enum class ItemType : int32_t { GUN = 1, STEALTH_POTION = 2, SMALLER_POTION = 3 };
enum class SkillType : int32_t { GOLD_BONUS = 1, SPEED_BONUS = 2, OFFLINE_BONUS = 3 };
// How a skin is obtained; also the number of its pool in the skin table.
enum class SkinType : int32_t { DISCOUNT_SKIN1 = 0, DISCOUNT_SKIN2 = 1, CHEST_SKIN = 2, LUCY_SKIN = 3 };
enum class ChestRewardType : int32_t { GOLD = 0, SKIN = 1, GUN = 2, STEALTH_POTION = 3, SMALLER_POTION = 4, HIDDEN = 5 };

// The item card a chest row of this reward type gives, or nothing for gold, skin, hidden and
// unknown reward numbers.
std::optional<ItemType> ChestRewardItem(ChestRewardType type);

}  // namespace tiptoe
