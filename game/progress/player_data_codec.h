/*
 * Connects SaveCodec to PlayerData by forwarding to the binary and JSON functions, adding no
 * checks of its own.
 */
#pragma once
// How SaveSystem encodes PlayerData.
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_json.h"
#include "game/progress/save_system.h"

namespace tiptoe {

// This specialization must be declared before code first uses SaveCodec<PlayerData>, since C++
// forbids specializing a template after its implicit instantiation.
template <>
struct SaveCodec<PlayerData> {
  static constexpr size_t kMaxBytes = kMaxSaveFileBytes;
  static std::string EncodeBinary(const PlayerData& d) { return EncodePlayerDataBinary(d); }
  static std::optional<PlayerData> DecodeBinary(std::string_view bytes, std::string* error) {
    return DecodePlayerDataBinary(bytes, error);
  }
  static std::string EncodeJson(const PlayerData& d) { return EncodePlayerDataJson(d); }
  static std::optional<PlayerData> DecodeJson(std::string_view text, std::string* error) {
    return DecodePlayerDataJson(text, error);
  }
};

}  // namespace tiptoe
