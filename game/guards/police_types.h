#pragma once
// The guard's enumerations and the level events sent to guards.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace tiptoe {

enum class PoliceState : int32_t {
  Normal = 0,
  CatchPlayer = 1,
  Dizziness = 2,
  Shock = 3,
  Strike = 4,
  Death = 5,
  Idle = 6,
  WaitEvent = 7,
  Puzzle = 8,
  Drop = 9,
};

// Level events a scene relay sends to guards by the message "OnGameEvent".
enum class GameEventType : int32_t { PlayerGainKey = 0, StopWait = 1, StartPuzzle = 2 };

// Cycle loops over the path; Dest walks to the last point and stays there.
enum class MoveStyle : int32_t { Cycle = 0, Dest = 1 };

// Glide moves the body with move tweens; Physic sets its rigid body's velocity.
enum class ActionSystem : int32_t { Glide = 0, Physic = 1 };

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::PoliceState, {tiptoe::PoliceState::Normal, "Normal"},
                  {tiptoe::PoliceState::CatchPlayer, "CatchPlayer"}, {tiptoe::PoliceState::Dizziness, "Dizziness"},
                  {tiptoe::PoliceState::Shock, "Shock"}, {tiptoe::PoliceState::Strike, "Strike"},
                  {tiptoe::PoliceState::Death, "Death"}, {tiptoe::PoliceState::Idle, "Idle"},
                  {tiptoe::PoliceState::WaitEvent, "WaitEvent"}, {tiptoe::PoliceState::Puzzle, "Puzzle"},
                  {tiptoe::PoliceState::Drop, "Drop"});
TIPTOE_ENUM_NAMES(tiptoe::GameEventType, {tiptoe::GameEventType::PlayerGainKey, "PlayerGainKey"},
                  {tiptoe::GameEventType::StopWait, "StopWait"}, {tiptoe::GameEventType::StartPuzzle, "StartPuzzle"});
TIPTOE_ENUM_NAMES(tiptoe::MoveStyle, {tiptoe::MoveStyle::Cycle, "Cycle"}, {tiptoe::MoveStyle::Dest, "Dest"});
TIPTOE_ENUM_NAMES(tiptoe::ActionSystem, {tiptoe::ActionSystem::Glide, "Glide"},
                  {tiptoe::ActionSystem::Physic, "Physic"});
