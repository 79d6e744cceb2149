/*
 * Registers the state machine classes and the game manager, so it has to run before a scene that
 * names them is loaded.
 */
#include "game/flow/flow_types.h"

#include "game/flow/my_game_manager.h"
#include "game/states/render_states.h"
#include "game/states/state_manager.h"

namespace tiptoe {
void RegisterFlowTypes() {
  TypeRegistry::Add<StateManager>();
  TypeRegistry::Add<UIState>();
  TypeRegistry::Add<MultiUIState>();
  TypeRegistry::Add<UIRenderModeState>();
  TypeRegistry::Add<ShaderState>();
  TypeRegistry::Add<MyGameManager>();
}
}  // namespace tiptoe
