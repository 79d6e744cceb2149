#pragma once
#include <cstdint>

#include "engine/core/enum_names.h"

namespace tiptoe {

// The state of the level being played.
enum class GameState : int32_t { Prepare = 0, Start = 1, Running = 2, Finished = 3 };

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::GameState, {tiptoe::GameState::Prepare, "Prepare"}, {tiptoe::GameState::Start, "Start"},
                  {tiptoe::GameState::Running, "Running"}, {tiptoe::GameState::Finished, "Finished"});
