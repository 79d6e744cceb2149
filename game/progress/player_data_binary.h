#pragma once
// PlayerData in the .NET binary object-graph format, laid out the way .NET's BinaryFormatter
// writes the game's [Serializable] PlayerData: so .NET reads our save files and we read its.
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/player_data.h"

namespace tiptoe {

// The library PlayerData and its enumerations belong to. Fixed: it is written into every save.
inline constexpr std::string_view kGameLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// .NET's core library, which owns List`1, Dictionary`2 and their helpers.
inline constexpr std::string_view kCoreLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Largest save file we read.
inline constexpr size_t kMaxSaveFileBytes = 1u << 20;

std::string EncodePlayerDataBinary(const PlayerData& data);
// The record, or nothing with the reason in `error` (byte offset or field path included).
std::optional<PlayerData> DecodePlayerDataBinary(std::string_view bytes, std::string* error);

}  // namespace tiptoe
