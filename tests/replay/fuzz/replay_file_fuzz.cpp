// The replay reader on arbitrary text. A refused text names the file and what is wrong; what it
// accepts must read back the same after writing it in the recorded form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/replay/replay_file.h"

namespace {

bool SameRun(const tiptoe::Replay& a, const tiptoe::Replay& b) {
  return a.build == b.build && a.scene == b.scene && a.seed == b.seed && a.width == b.width && a.height == b.height &&
         a.expect == b.expect && a.frames == b.frames && a.events == b.events && a.joystick == b.joystick;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::Replay replay;
  std::string error;
  if (!tiptoe::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "r.json", replay, &error)) {
    if (error.rfind("r.json: ", 0) != 0) std::abort();
    return 0;
  }
  tiptoe::Replay again;
  if (!tiptoe::ParseReplay(tiptoe::ReplayToJson(replay), "again.json", again, &error) || !SameRun(replay, again))
    std::abort();
  return 0;
}
