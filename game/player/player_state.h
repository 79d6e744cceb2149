#pragma once
// The spy's condition. Stored as a 32-bit integer.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace tiptoe {

enum class PlayerState : int32_t { Normal = 0, Shock = 1, Lose = 2, Step = 3, Drop = 4 };

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::PlayerState, {tiptoe::PlayerState::Normal, "Normal"}, {tiptoe::PlayerState::Shock, "Shock"},
                  {tiptoe::PlayerState::Lose, "Lose"}, {tiptoe::PlayerState::Step, "Step"},
                  {tiptoe::PlayerState::Drop, "Drop"});
