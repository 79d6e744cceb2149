/*
 * Maps table types to their names and back, and chest rewards to item cards. Both name lookups use
 * one array indexed by the enum's value, and numbers or names outside it give an empty result
 * instead of an error.
 */
#include "game/config/config_types.h"

#include <array>

namespace tiptoe {
namespace {

// The order must follow GameConfigType's values: SKINSCONFIG is 3 and so stands at index 3.
constexpr std::array<std::string_view, kGameConfigTypeCount> kTypeNames = {
    "LEVELSCONFIG", "SKILLSCONFIG", "LUCKCONFIG", "SKINSCONFIG", "COMMONCONFIG", "CHESTCONFIG", "ITEMSCONFIG",
};

}  // namespace

std::string_view GameConfigTypeName(GameConfigType type) {
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= kGameConfigTypeCount) return {};
  return kTypeNames[static_cast<size_t>(index)];
}

std::optional<GameConfigType> GameConfigTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) return static_cast<GameConfigType>(i);
  }
  return std::nullopt;
}

std::optional<ItemType> ChestRewardItem(ChestRewardType type) {
  switch (type) {
    case ChestRewardType::GUN:
      return ItemType::GUN;
    case ChestRewardType::STEALTH_POTION:
      return ItemType::STEALTH_POTION;
    case ChestRewardType::SMALLER_POTION:
      return ItemType::SMALLER_POTION;
    default:
      return std::nullopt;
  }
}

}  // namespace tiptoe
