#pragma once
// The screen states a StateManager switches between. `from` and `to` name the state being left or
// entered (none for the first switch); the classes here only pass them on.
#include <vector>

#include "engine/core/component.h"

namespace tiptoe {

class ASState : public Component {
  TIPTOE_COMPONENT(ASState, Component)

 public:
  virtual void Enter(ASState* from) = 0;
  virtual void Exit(ASState* to) = 0;
};

// Shows its object on enter, hides it on exit.
class UIState : public ASState {
  TIPTOE_COMPONENT(UIState, ASState)

 public:
  void Enter(ASState* from) override;
  void Exit(ASState* to) override;
};

// A UIState that also enters and exits a group of states, in list order, after its own object.
class MultiUIState : public UIState {
  TIPTOE_COMPONENT(MultiUIState, UIState)

 public:
  void Enter(ASState* from) override;
  void Exit(ASState* to) override;

  std::vector<Ref<ASState>> states;
};

}  // namespace tiptoe
