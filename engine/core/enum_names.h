#pragma once
// Names of enumeration values, for scene files, logs and dumps:
//   TIPTOE_ENUM_NAMES(GameState, {GameState::Prepare, "Prepare"}, {GameState::Start, "Start"}, ...)
// at namespace scope next to the enumeration.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tiptoe {

template <class E>
struct EnumNames;  // specialised by TIPTOE_ENUM_NAMES

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

template <class E>
std::string EnumToString(E value) {
  if constexpr (HasEnumNames<E>::value) {
    for (auto& [v, name] : EnumNames<E>::values)
      if (v == value) return std::string(name);
  }
  return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> EnumFromString(std::string_view text) {
  if constexpr (HasEnumNames<E>::value) {
    for (auto& [v, name] : EnumNames<E>::values)
      if (name == text) return v;
  }
  return std::nullopt;
}

}  // namespace tiptoe

#define TIPTOE_ENUM_NAMES(E, ...)                                             \
  template <>                                                                 \
  struct tiptoe::EnumNames<E> {                                               \
    static constexpr std::pair<E, std::string_view> values[] = {__VA_ARGS__}; \
  }
