/*
 * Basic screen states: one toggles its own object, the other also passes each switch on to a list.
 */
#include "game/states/as_state.h"

#include "engine/core/codecs.h"

namespace tiptoe {

TIPTOE_DEFINE_ABSTRACT_COMPONENT(ASState) {}
TIPTOE_DEFINE_COMPONENT(UIState) {}
TIPTOE_DEFINE_COMPONENT(MultiUIState) { t.Field("states", &MultiUIState::states); }

void UIState::Enter(ASState*) { gameObject()->SetActive(true); }
void UIState::Exit(ASState*) { gameObject()->SetActive(false); }

void MultiUIState::Enter(ASState* from) {
  UIState::Enter(from);
  // Walks a copy, so a state that changes the list while entering cannot invalidate the loop;
  // empty references are skipped.
  for (auto& state : std::vector<Ref<ASState>>(states))
    if (state) state->Enter(from);
}

void MultiUIState::Exit(ASState* to) {
  UIState::Exit(to);
  for (auto& state : std::vector<Ref<ASState>>(states))
    if (state) state->Exit(to);
}

}  // namespace tiptoe
