#pragma once
// Uniform random picks from lists with the engine's shared random generator.
#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tiptoe {

class ArrayUtil {
 public:
  // Callers pass non-empty lists; an empty one gets a default value and an error line instead of
  // undefined behaviour.
  template <class T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) {
      Log::Error("ArrayUtil.GetRandomItem: the list is empty");
      return T{};
    }
    return list[Index(list.size())];
  }

  template <class T>
  static T GetAndRemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) {
      Log::Error("ArrayUtil.GetAndRemoveRandomItem: the list is empty");
      return T{};
    }
    size_t i = Index(list.size());
    T item = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
  }

 private:
  static size_t Index(size_t count) { return static_cast<size_t>(Random::Range(0, static_cast<int>(count))); }
};

}  // namespace tiptoe
