#pragma once
// The engine's shared random generator. One stream for the whole process, so a run with a fixed
// --seed repeats exactly.
#include <cstdint>
#include <random>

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
  // The generator's whole state, for world snapshots.
  static std::mt19937 SaveState();
  static void RestoreState(const std::mt19937& state);
};

}  // namespace tiptoe
