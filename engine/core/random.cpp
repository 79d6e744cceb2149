#include "engine/core/random.h"

#include <random>

namespace tiptoe {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(0x7170e);
  return engine;
}

}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

std::mt19937 Random::SaveState() { return Engine(); }

void Random::RestoreState(const std::mt19937& state) { Engine() = state; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // A plain modulo-free draw: uniform_int_distribution's algorithm is fixed by libstdc++ for a
  // given engine, which keeps seeded runs repeatable on one toolchain.
  std::uniform_int_distribution<int64_t> dist(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int>(dist(Engine()));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 gives both ends of [0, 1] exactly.
  uint32_t bits = Engine()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

}  // namespace tiptoe
