#pragma once
// Input belongs to the process, not to a World. A World that is saved and restored
// (engine/core/world_snapshot.h) takes what is held (keys, touches, buttons, sticks) along
// through this system: world.GetSystem<InputKeeper>() once, before the first save.
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace tiptoe {

class InputKeeper : public WorldSystem {
 public:
  explicit InputKeeper(World& /*world*/) {}
  std::unique_ptr<SystemState> SaveState() override { return std::make_unique<KeptState<InputState>>(Input::state()); }
  void RestoreState(const SystemState& state) override {
    Input::state() = static_cast<const KeptState<InputState>&>(state).value;
  }
};

}  // namespace tiptoe
