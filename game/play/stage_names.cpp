/*
 * Reads the level number from a scene name: "Stage12" gives 12, while "Stage", "Stage0", "Stage4b"
 * and a number too large for int give 0.
 */
#include "game/play/stage_names.h"

#include <charconv>

namespace tiptoe {

int StageNumber(std::string_view sceneName) {
  if (sceneName.size() <= kStagePrefix.size() || sceneName.substr(0, kStagePrefix.size()) != kStagePrefix) return 0;
  const char* last = sceneName.data() + sceneName.size();
  int value = 0;
  auto [end, ec] = std::from_chars(sceneName.data() + kStagePrefix.size(), last, value);
  return ec == std::errc() && end == last && value > 0 ? value : 0;
}

}  // namespace tiptoe
