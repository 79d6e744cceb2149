/*
 * Switches between listed states by object name. Awake builds the name lookup, so before it runs
 * no switch has any effect. The index and object overloads both end in the name overload, which
 * exits the current state, enters the next and then records it.
 */
#include "game/states/state_manager.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(StateManager) { t.Field("states", &StateManager::states); }

void StateManager::Awake() {
  for (auto& state : states) {
    if (!state) continue;
    const std::string& name = state->gameObject()->name();
    // Every switch goes by object name, so a second state of the same name could never be reached.
    if (!statesDict.emplace(name, state).second)
      Log::Error(gameObject()->name() + ": two states are named \"" + name + "\"; the second is ignored");
  }
}

void StateManager::SetState(const std::string& name) {
  auto it = statesDict.find(name);
  // An unknown name or an empty reference leaves the current state active.
  if (it == statesDict.end() || !it->second) return;
  ASState* next = it->second.get();
  ASState* previous = current.get();
  if (previous) previous->Exit(next);
  next->Enter(previous);
  // Set last, so GetState() still gives the previous state during Exit and Enter. Naming the
  // current state exits and re-enters it.
  current.reset(next);
  Log::Info(gameObject()->name() + " Enter State:[" + name + "]");
}

void StateManager::SetState(ASState* state) {
  if (state) SetState(state->gameObject()->name());
}

// With two states named "A" at 0 and 1, index 1 enters the one at 0.
void StateManager::SetState(int index) { SetState(GetStateByIndex(index)); }

ASState* StateManager::GetStateByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return states[static_cast<size_t>(index)].get();
}

}  // namespace tiptoe
