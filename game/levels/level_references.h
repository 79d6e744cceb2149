#pragma once
// Level-bound events name their operations by text; one that no component of the target declares
// only shows up as an error line when the event fires in play. These are found here, before play.
#include <string>
#include <vector>

namespace tiptoe {

class Component;

struct UnansweredCall {
  std::string field;      // "Button.onClick"
  size_t index = 0;       // position of the call in the event
  std::string operation;  // the operation nobody declares
  std::string target;     // the target object's name
};

// The calls of every level-bound event field of `component` whose target cannot answer them.
std::vector<UnansweredCall> UnansweredEventCalls(const Component& component);

}  // namespace tiptoe
