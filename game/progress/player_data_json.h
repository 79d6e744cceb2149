#pragma once
// PlayerData as indented JSON: every field but `dirty`, in declaration order. Enumerations are
// written by name, maps as objects keyed by the enumeration name, date-times as
// "yyyy-mm-ddThh:mm:ss.fffffff" local time ("0001-01-01T00:00:00.0000000" is never).
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/player_data.h"

namespace tiptoe {

inline constexpr size_t kMaxSaveJsonBytes = 1u << 20;

std::string EncodePlayerDataJson(const PlayerData& data);
// The record (with `dirty` false), or nothing with the offending field in `error`.
std::optional<PlayerData> DecodePlayerDataJson(std::string_view text, std::string* error);

}  // namespace tiptoe
