#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tiptoe {

// The difference of two sort keys, the table sorts' comparison, kept within the int range so
// that extreme keys cannot overflow it.
inline int CompareKeys(int32_t x, int32_t y) {
  const int64_t difference = int64_t{x} - int64_t{y};
  return static_cast<int>(
      std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace tiptoe
