// The save-file reader on arbitrary bytes. A file it accepts must survive our own writer: what
// it decodes, written again, decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/progress/player_data_binary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<tiptoe::PlayerData> d =
      tiptoe::DecodePlayerDataBinary(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!d) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::optional<tiptoe::PlayerData> again = tiptoe::DecodePlayerDataBinary(tiptoe::EncodePlayerDataBinary(*d), &error);
  if (!again || !(*again == *d)) std::abort();
  return 0;
}
