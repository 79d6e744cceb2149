/*
 * Translates the three data enumerations to and from their names and numbers. Each enumeration has
 * one constexpr table of value and name pairs, and the public functions only pick the table and
 * hand it to one of three shared linear searches. Both directions read the same table, so a name
 * and its value cannot drift apart.
 */
#include "game/config/game_enums.h"

#include <array>
#include <utility>

namespace tiptoe {
namespace {

// N is part of the type, so adding an enumerator also means raising the count written at its
// table.
template <class E, size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<SkinType, 4> kSkinNames{{{SkinType::DISCOUNT_SKIN1, "DISCOUNT_SKIN1"},
                                             {SkinType::DISCOUNT_SKIN2, "DISCOUNT_SKIN2"},
                                             {SkinType::CHEST_SKIN, "CHEST_SKIN"},
                                             {SkinType::LUCY_SKIN, "LUCY_SKIN"}}};
constexpr NameTable<SkillType, 3> kSkillNames{{{SkillType::GOLD_BONUS, "GOLD_BONUS"},
                                               {SkillType::SPEED_BONUS, "SPEED_BONUS"},
                                               {SkillType::OFFLINE_BONUS, "OFFLINE_BONUS"}}};
constexpr NameTable<ItemType, 3> kItemNames{{{ItemType::GUN, "GUN"},
                                             {ItemType::STEALTH_POTION, "STEALTH_POTION"},
                                             {ItemType::SMALLER_POTION, "SMALLER_POTION"}}};

// An enum variable can hold a number without an enumerator, for example after a static_cast from
// table data; such a value falls through to the empty view.
template <class E, size_t N>
std::string_view NameIn(const NameTable<E, N>& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return {};
}

// The match is exact and case-sensitive: "GUN" gives ItemType::GUN, while "gun" gives nothing.
template <class E, size_t N>
std::optional<E> ByName(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

// Compares in 64 bits rather than casting the number down to the enum. A narrowed 4294967297 would
// become 1 and pass for GOLD_BONUS; here it matches nothing.
template <class E, size_t N>
std::optional<E> ByNumber(const NameTable<E, N>& table, int64_t number) {
  for (const auto& [v, n] : table)
    if (static_cast<int64_t>(v) == number) return v;
  return std::nullopt;
}

}  // namespace

std::string_view EnumName(SkinType value) { return NameIn(kSkinNames, value); }
std::string_view EnumName(SkillType value) { return NameIn(kSkillNames, value); }
std::string_view EnumName(ItemType value) { return NameIn(kItemNames, value); }

// The header declares the templates without a general body, so another enumeration needs its own
// table and its own specializations.
template <>
std::optional<SkinType> EnumFromName<SkinType>(std::string_view name) {
  return ByName(kSkinNames, name);
}
template <>
std::optional<SkillType> EnumFromName<SkillType>(std::string_view name) {
  return ByName(kSkillNames, name);
}
template <>
std::optional<ItemType> EnumFromName<ItemType>(std::string_view name) {
  return ByName(kItemNames, name);
}
template <>
std::optional<SkinType> EnumFromNumber<SkinType>(int64_t number) {
  return ByNumber(kSkinNames, number);
}
template <>
std::optional<SkillType> EnumFromNumber<SkillType>(int64_t number) {
  return ByNumber(kSkillNames, number);
}
template <>
std::optional<ItemType> EnumFromNumber<ItemType>(int64_t number) {
  return ByNumber(kItemNames, number);
}

}  // namespace tiptoe
