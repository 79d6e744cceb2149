#pragma once
// The value rules a loaded record must keep, whichever encoding it came from.
#include <string>

#include "game/progress/player_data.h"

namespace tiptoe {

// Largest tick count of a date-time (9999-12-31 23:59:59.9999999).
inline constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999LL;

// False, with the field and the rule in `error`, when a value is out of range.
bool CheckPlayerDataRanges(const PlayerData& data, std::string* error);

}  // namespace tiptoe
