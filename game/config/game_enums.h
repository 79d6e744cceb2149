#pragma once
// The data enumerations the tables and the progress record share. Their numbers are written into
// the save file, so they never change; the names are what the JSON form and the log lines show.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tiptoe {

// How a skin is obtained.
enum class SkinType : int32_t { DISCOUNT_SKIN1 = 0, DISCOUNT_SKIN2 = 1, CHEST_SKIN = 2, LUCY_SKIN = 3 };
enum class SkillType : int32_t { GOLD_BONUS = 1, SPEED_BONUS = 2, OFFLINE_BONUS = 3 };
enum class ItemType : int32_t { GUN = 1, STEALTH_POTION = 2, SMALLER_POTION = 3 };

// "GOLD_BONUS" for SkillType::GOLD_BONUS; empty for a number that is no value of the enumeration.
std::string_view EnumName(SkinType value);
std::string_view EnumName(SkillType value);
std::string_view EnumName(ItemType value);

// The value of a name or of a number, nothing when it is none of the enumeration's values.
template <class E>
std::optional<E> EnumFromName(std::string_view name);
template <class E>
std::optional<E> EnumFromNumber(int64_t number);

template <>
std::optional<SkinType> EnumFromName<SkinType>(std::string_view name);
template <>
std::optional<SkillType> EnumFromName<SkillType>(std::string_view name);
template <>
std::optional<ItemType> EnumFromName<ItemType>(std::string_view name);
template <>
std::optional<SkinType> EnumFromNumber<SkinType>(int64_t number);
template <>
std::optional<SkillType> EnumFromNumber<SkillType>(int64_t number);
template <>
std::optional<ItemType> EnumFromNumber<ItemType>(int64_t number);

}  // namespace tiptoe
