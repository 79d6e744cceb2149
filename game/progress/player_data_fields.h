#pragma once
// The fields of the progress record, listed once, in the order of the binary save's members. The
// JSON form, the range check and the binary layout, writer and reader all walk this list, so a
// new field is added here and nowhere else (its type must be one the Member variant knows).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "game/progress/player_data.h"

namespace tiptoe::record_fields {

using Member = std::variant<bool PlayerData::*, int32_t PlayerData::*, int64_t PlayerData::*, SkinType PlayerData::*,
                            std::vector<int32_t> PlayerData::*, std::vector<ItemType> PlayerData::*,
                            std::map<SkillType, int32_t> PlayerData::*, std::map<ItemType, int32_t> PlayerData::*,
                            DateTime PlayerData::*>;

struct Field {
  const char* name;
  Member member;
  // The range a number, or every value of a map, must lie in.
  std::optional<int64_t> least = std::nullopt;
  std::optional<int64_t> most = std::nullopt;
  // `dirty` is the running game's own flag: the binary form keeps it (its layout is fixed), the
  // JSON form leaves it out.
  bool inJson = true;
};

inline constexpr size_t kCount = 24;

const std::array<Field, kCount>& Fields();

// Calls `f(field, value)` for every field of `d`, in order, with the member itself.
template <class Record, class F>
void ForEach(Record& d, F&& f) {
  for (const Field& field : Fields()) std::visit([&](auto member) { f(field, d.*member); }, field.member);
}

}  // namespace tiptoe::record_fields
