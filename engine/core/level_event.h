#pragma once
// A level-bound event: an ordered list of calls (target object and operation name, with an optional
// fixed argument) set in the level scene. Invoke calls them in order. A target that is a game object
// receives the call on every component that declares the operation, or the game object's own
// "SetActive"; a target that is a component receives it itself. Missing targets are skipped; an
// operation the target does not declare is an error line.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace tiptoe {

class LevelEvent {
 public:
  struct Call {
    Ref<Object> target;
    std::string operation;
    Arg argument;
  };

  void AddListener(Object* target, std::string operation, Arg argument = {}) {
    calls_.push_back({Ref<Object>(target), std::move(operation), std::move(argument)});
  }
  void RemoveAllListeners() { calls_.clear(); }
  void Invoke() const;

  std::vector<Call>& calls() { return calls_; }
  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace tiptoe
