/*
 * Builds the .NET class names and member lists that a saved PlayerData graph is made of, and
 * answers which primitive a member holds when its record declares no types. The name functions
 * nest: a type is qualified with its library first, then put inside the generic class name.
 * RootLayout takes the root's members from record_fields::ForEach, so their order and types follow
 * that walk; BareMember looks root members up there and spells out the helper classes itself.
 */
#include "game/progress/player_data_binary_layout.h"

#include <type_traits>

#include "game/progress/player_data_fields.h"

namespace tiptoe::save_layout {

std::string Qualified(std::string_view type, std::string_view library) {
  return "[" + std::string(type) + ", " + std::string(library) + "]";
}
std::string GameType(std::string_view type) { return Qualified(type, kGameLibraryName); }
const std::string& Int32Type() {
  static const std::string name = Qualified("System.Int32", kCoreLibraryName);
  return name;
}
// The qualified element brings its own brackets, so the name ends with two pairs:
// GameType("ItemType") gives "[ItemType, Assembly-CSharp, ...]" and the list becomes
// "List`1[[ItemType, Assembly-CSharp, ...]]".
std::string ListName(const std::string& element) { return "System.Collections.Generic.List`1[" + element + "]"; }
std::string DictionaryName(const std::string& key) {
  return "System.Collections.Generic.Dictionary`2[" + key + "," + Int32Type() + "]";
}
std::string PairName(const std::string& key) {
  return "System.Collections.Generic.KeyValuePair`2[" + key + "," + Int32Type() + "]";
}
std::string ComparerName(std::string_view kind, const std::string& key) {
  return "System.Collections.Generic." + std::string(kind) + "`1[" + key + "]";
}

namespace {

// The .NET type of a member of PlayerData's class record, by the member's C++ type.
template <class T>
MemberType RootMemberType() {
  // The branches test distinct types, so at most one applies to a given T; a field of a new C++
  // type needs its own branch here.
  if constexpr (std::is_same_v<T, bool>) return Primitive(PrimitiveType::Boolean);
  if constexpr (std::is_same_v<T, int32_t>) return Primitive(PrimitiveType::Int32);
  if constexpr (std::is_same_v<T, int64_t>) return Primitive(PrimitiveType::Int64);
  if constexpr (std::is_same_v<T, DateTime>) return Primitive(PrimitiveType::DateTime);
  if constexpr (std::is_same_v<T, SkinType>) return GameClass(EnumClass<SkinType>());
  if constexpr (std::is_same_v<T, std::vector<int32_t>>) return SystemClass(ListName(Int32Type()));
  if constexpr (std::is_same_v<T, std::vector<ItemType>>) return SystemClass(ListName(GameType(EnumClass<ItemType>())));
  if constexpr (std::is_same_v<T, std::map<SkillType, int32_t>>)
    return SystemClass(DictionaryName(GameType(EnumClass<SkillType>())));
  if constexpr (std::is_same_v<T, std::map<ItemType, int32_t>>)
    return SystemClass(DictionaryName(GameType(EnumClass<ItemType>())));
}

}  // namespace

const ClassLayout& RootLayout() {
  static const ClassLayout layout = [] {
    ClassLayout l;
    l.name = "PlayerData";
    l.libraryId = kGameLibraryId;
    l.hasTypes = true;
    // This default record is walked only for its names and C++ types; its values never reach the
    // layout.
    const PlayerData none;
    record_fields::ForEach(none, [&](const record_fields::Field& f, const auto& value) {
      l.memberNames.emplace_back(f.name);
      l.memberTypes.push_back(RootMemberType<std::decay_t<decltype(value)>>());
    });
    return l;
  }();
  return layout;
}

std::optional<PrimitiveType> BareMember(std::string_view cls, std::string_view library, std::string_view member) {
  using P = PrimitiveType;
  auto pick = [&](std::initializer_list<std::pair<const char*, P>> members) -> std::optional<P> {
    for (const auto& [name, type] : members)
      if (member == name) return type;
    return std::nullopt;
  };
  if (library == kGameLibraryName) {
    if (cls == "PlayerData") {
      const ClassLayout& root = RootLayout();
      // Null marks a known member written as a record, nullopt an unknown name: "level" gives
      // Int32, "skins" gives Null.
      for (size_t i = 0; i < root.memberNames.size(); ++i)
        if (root.memberNames[i] == member)
          return root.memberTypes[i].binary == BinaryType::Primitive ? root.memberTypes[i].primitive : P::Null;
      return std::nullopt;
    }
    if (cls == EnumClass<SkinType>() || cls == EnumClass<SkillType>() || cls == EnumClass<ItemType>())
      return pick({{"value__", P::Int32}});
    return std::nullopt;
  }
  // System classes are looked up with an empty library; the library of a generic argument is part
  // of the class name instead.
  if (!library.empty()) return std::nullopt;
  for (const std::string& element : {Int32Type(), GameType("ItemType")})
    if (cls == ListName(element)) return pick({{"_items", P::Null}, {"_size", P::Int32}, {"_version", P::Int32}});
  for (const std::string& key : {GameType("SkillType"), GameType("ItemType")}) {
    if (cls == DictionaryName(key))
      return pick({{"Version", P::Int32}, {"Comparer", P::Null}, {"HashSize", P::Int32}, {"KeyValuePairs", P::Null}});
    // The key is an enumeration and is written as a record of its own, so only the value is bare.
    if (cls == PairName(key)) return pick({{"key", P::Null}, {"value", P::Int32}});
  }
  return std::nullopt;
}

}  // namespace tiptoe::save_layout
