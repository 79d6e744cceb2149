// The JSON save reader (tiptoe-save write, SaveSystem with the JSON encoding) on arbitrary text.
// What it accepts must read back the same after writing it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/progress/player_data_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<tiptoe::PlayerData> d =
      tiptoe::DecodePlayerDataJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!d) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::optional<tiptoe::PlayerData> again = tiptoe::DecodePlayerDataJson(tiptoe::EncodePlayerDataJson(*d), &error);
  if (!again || !(*again == *d)) std::abort();
  return 0;
}
