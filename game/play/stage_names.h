#pragma once
// Level scenes are named after their level: "Stage1", "Stage2", ... The game manager, the spy and
// the level checker all read the number off the name.
#include <string_view>

namespace tiptoe {

inline constexpr std::string_view kStagePrefix = "Stage";

// The level a scene name carries ("Stage4": 4), 0 for a name that is not a numbered level scene.
int StageNumber(std::string_view sceneName);

}  // namespace tiptoe
