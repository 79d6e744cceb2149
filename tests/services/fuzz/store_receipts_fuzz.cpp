// The desktop store's receipts reader on arbitrary text. A refused text names what is wrong; what
// it accepts must read back the same after writing it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/store_receipts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto receipts = tiptoe::StoreReceipts::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  if (!receipts) {
    if (why.empty()) std::abort();
    return 0;
  }
  auto again = tiptoe::StoreReceipts::Parse(tiptoe::StoreReceipts::Encode(*receipts), &why);
  if (!again || *again != *receipts) std::abort();
  return 0;
}
