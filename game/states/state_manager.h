#pragma once
// A small state machine for interface objects: a fixed list of states (components on their own
// objects) switched by position, by object name, by an enumeration value (its integer is the
// position) or by the state object itself (looked up by its object's name).
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "game/states/as_state.h"

namespace tiptoe {

class StateManager : public Component {
  TIPTOE_COMPONENT(StateManager, Component)

 public:
  void Awake() override;

  void SetState(const std::string& state);
  void SetState(ASState* state);
  void SetState(int state);
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void SetState(E state) {
    SetState(static_cast<int>(state));
  }
  ASState* GetState() const { return current.get(); }
  ASState* GetStateByIndex(int index) const;

  std::vector<Ref<ASState>> states;
  std::map<std::string, Ref<ASState>> statesDict;
  Ref<ASState> current;
};

}  // namespace tiptoe
