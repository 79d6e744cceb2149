/*
 * Tests a filled-in record against the limits in the field table. Each field goes through one
 * template that picks its test by type, and the first failure decides both the message and the
 * result.
 */
#include "game/progress/player_data_check.h"

#include <type_traits>

#include "game/progress/player_data_fields.h"

namespace tiptoe {
namespace {

using record_fields::Field;

// Needs `least` to be set, since each branch reads it: limits 0 and 3 give "must be 0 to 3", a
// lone 1 gives "must be 1 or more".
std::string RangeRule(const Field& f) {
  if (f.most) return "must be " + std::to_string(*f.least) + " to " + std::to_string(*f.most);
  if (*f.least == 0) return "must not be negative";
  return "must be " + std::to_string(*f.least) + " or more";
}

bool Rule(bool ok, const char* field, const std::string& rule, std::string* error) {
  if (!ok && error) *error = std::string("field '") + field + "' " + rule;
  return ok;
}

template <class T>
bool Check(const Field& f, const T& value, std::string* error) {
  if constexpr (std::is_same_v<T, DateTime>) {
    return Rule(value.ticks >= 0 && value.ticks <= kMaxDateTimeTicks, f.name, "is no date-time", error);
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    if (f.least && value < *f.least) return Rule(false, f.name, RangeRule(f), error);
    if (f.most && value > *f.most) return Rule(false, f.name, RangeRule(f), error);
    return true;
  } else if constexpr (requires { value.begin()->second; }) {
    for (const auto& [key, count] : value)
      if (f.least && count < *f.least)
        return Rule(false, f.name,
                    "holds " + std::to_string(count) + " for " + std::string(EnumName(key)) + ", below " +
                        std::to_string(*f.least),
                    error);
    return true;
  } else {
    // Flags, skin types and lists end up here: they have no numeric range to test.
    return true;
  }
}

}  // namespace

bool CheckPlayerDataRanges(const PlayerData& d, std::string* error) {
  bool ok = true;
  // The short circuit keeps `error` at the first bad field in table order, although the walk
  // itself runs to the end.
  record_fields::ForEach(d, [&](const Field& f, const auto& value) { ok = ok && Check(f, value, error); });
  return ok;
}

}  // namespace tiptoe
