#pragma once
// How .NET names and lays out the classes of PlayerData's object graph: shared by the writer and
// the reader of the binary save encoding.
#include <optional>
#include <string>
#include <string_view>

#include "game/config/game_enums.h"
#include "game/progress/nrbf/records.h"
#include "game/progress/player_data_binary.h"

namespace tiptoe::save_layout {

using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The library id our writer gives the game's library.
inline constexpr int32_t kGameLibraryId = 2;

// "[Type, Library]", as generic arguments are written.
std::string Qualified(std::string_view type, std::string_view library);
std::string GameType(std::string_view type);
const std::string& Int32Type();
std::string ListName(const std::string& element);
std::string DictionaryName(const std::string& key);
std::string PairName(const std::string& key);
// `kind` is EnumEqualityComparer (what .NET 4 gives Int32 enumerations) or ObjectEqualityComparer.
std::string ComparerName(std::string_view kind, const std::string& key);

template <class E>
constexpr const char* EnumClass();
template <>
constexpr const char* EnumClass<SkinType>() {
  return "SkinType";
}
template <>
constexpr const char* EnumClass<SkillType>() {
  return "SkillType";
}
template <>
constexpr const char* EnumClass<ItemType>() {
  return "ItemType";
}

inline MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
inline MemberType SystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
}
inline MemberType GameClass(std::string name) {
  return {BinaryType::Class, PrimitiveType::Null, std::move(name), kGameLibraryId};
}

// PlayerData's class record: the 24 members in declaration order with their .NET types.
const ClassLayout& RootLayout();

// For records written without member types: the primitive type of a member of one of
// PlayerData's classes, Null for members written as records, nothing for anything else.
std::optional<PrimitiveType> BareMember(std::string_view cls, std::string_view library, std::string_view member);

}  // namespace tiptoe::save_layout
