#pragma once
// The engine's shared random generator. One stream for the whole process, so a run with a fixed
// --seed repeats exactly.
#include <cstdint>

namespace tiptoe {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float value();
};

}  // namespace tiptoe
