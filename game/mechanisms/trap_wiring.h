#pragma once
// Wiring rules the trap plates and traps share for the level checker.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace tiptoe {

class GameObject;

// The object has a trigger collider a body can enter.
bool HasTriggerVolume(const GameObject& go);

// One line for each entry of `list` that names nothing: the game skips it silently.
template <class T>
void ReportUnsetEntries(const std::string& owner, const std::string& field, const std::vector<Ref<T>>& list,
                        std::vector<std::string>& problems) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i])
      problems.push_back(owner + ": " + field + "[" + std::to_string(i) + "] is not set, so that entry does nothing");
}

// True when some entry of `list` is set.
template <class T>
bool AnySet(const std::vector<Ref<T>>& list) {
  for (const Ref<T>& entry : list)
    if (entry) return true;
  return false;
}

}  // namespace tiptoe
